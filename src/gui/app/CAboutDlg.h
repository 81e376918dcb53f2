#pragma once

#include "core/app/Roflcopter.h"
#include "gui/app/AboutControls.h"
#include "gui/platform/CTemplateDialog.h"

#include <QFont>
#include <array>
#include <atomic>
#include <memory>

class CDesktop;
class CHyperTextCtrl;
class QLabel;
class QShortcut;

// The About box on template 365: the product and version, a copyright and a licence line, and
// two links. Ctrl+Alt+R, while the box is the active window, replaces the texts by a text-art
// picture that a worker thread animates until the box closes. However the box is closed, it
// first gives up the shortcut, then stops the drawing and the worker, so nothing changes a
// line once it starts to go.
class CAboutDlg : public CTemplateDialog {
    Q_OBJECT
public:
    // artFont is the fixed-pitch font the picture is drawn in.
    CAboutDlg(QWidget* parent, CDesktop& desktop, const QFont& artFont);
    ~CAboutDlg() override;

    // The hot key: starts the animation when the box is the active window; a second press
    // while it runs changes nothing.
    void OnHotKey();

    CHyperTextCtrl* SupportLink() const { return supportLink; }
    CHyperTextCtrl* ProjectLink() const { return projectLink; }
    QLabel* ArtLine(int line) const { return artLines[line]; }
    // The worker's controller once the animation has started, else null.
    const Roflcopter* Animation() const { return animation.get(); }

    void done(int result) override;

private:
    CHyperTextCtrl* CreateLink(AboutControl place, int caption, const QString& label, const QString& target);
    void CloseSequence();

    CDesktop& desktop;
    QFont artFont;
    std::array<QLabel*, Roflcopter::kLineCount> artLines{};
    CHyperTextCtrl* supportLink = nullptr;
    CHyperTextCtrl* projectLink = nullptr;
    QShortcut* hotKey = nullptr;
    // Set once, before the worker is stopped; the worker reads it before every line.
    std::atomic<bool> stopDrawing{false};
    bool animationStarted = false;
    std::unique_ptr<Roflcopter> animation;
};
