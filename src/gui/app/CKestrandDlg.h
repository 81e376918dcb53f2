#pragma once

#include "core/model/CCommandLock.h"
#include "core/model/CListHost.h"
#include "gui/app/MainWindowControls.h"
#include "gui/platform/CTemplateDialog.h"

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QUrl>
#include <array>
#include <memory>
#include <optional>
#include <span>

class CBulkCommands;
class CFilenameMask;
class CKestrandEdit;
class CApplyRenames;
class CFolderLoader;
class CNamePane;
class CRenameModel;
class FooButton;
class QKeyEvent;
class QProgressDialog;
class QRadioButton;
struct CPlatform;
struct ProgramSettings;

// The main window: the rename list, the three name panes, the mask edit and the twelve command
// buttons on dialog template 102. It routes the buttons, the hot keys, dropped files and the
// panes' scroll and focus changes to the parts of the program that carry them out.
class CKestrandDlg : public CTemplateDialog, public CListHost {
    Q_OBJECT
public:
    // One row of the command table: the hot key is Alt with the letter, which is also the
    // underlined letter of the button; the handler runs the command; a list command is refused
    // while its button is disabled, which it is while the list is empty.
    struct Command {
        Qt::Key hotKeyLetter;
        MainWindowControl button;
        void (CKestrandDlg::*handler)();
        bool needsList;
    };
    static constexpr int kHotKeyCount = 12;
    // The twelve commands in hot key order: hot key i is row i.
    static std::span<const Command, kHotKeyCount> Commands();

    CKestrandDlg(ProgramSettings& settings, CPlatform& platform, const QFont& monospaceFont,
                 QWidget* parent = nullptr);
    ~CKestrandDlg() override;

    // Everything the window does before it is first shown, the start action included. Runs once;
    // exec() runs it when it has not run yet.
    bool OnInitDialog();
    // Paths listed at start as a drop of them would be, in place of the start action the
    // settings choose; to be set before OnInitDialog.
    void SetStartPaths(const std::optional<QList<QByteArray>>& paths) { startPaths = paths; }
    int exec() override;

    // The window title without a folder: the program's name and version, "Kestrand v1.1".
    static QString WindowTitleBase();
    // The hot key a key press stands for (0 to 11), or -1.
    static int HotKeyOf(const QKeyEvent& event);

    void EnableListCommands(bool enable, bool enableRefresh) override;
    void ShowFolderInTitle(const QString& folder) override;
    void RefreshMaskFromFirstLine() override;
    void BeginProgress(const QString& label, qsizetype total) override;
    bool UpdateProgress(qsizetype count) override;
    void EndProgress() override;

    // Runs hot key i as its arrival from the keyboard would.
    void OnHotKey(int id);
    // Gives the twelve buttons the look the settings ask for.
    void ApplyButtonLook();
    // Keep-on-top on or off, without moving or resizing the window.
    void SetKeepOnTop(bool onTop);
    // The files and folders of one drop, in drop order.
    void OnDropFiles(const QList<QUrl>& urls);

    // The commands of the twelve buttons, in hot key order.
    void OnReset();
    void OnCleanup();
    void OnSimpleCleanup();
    void OnInsertColumn();
    void OnRenameTools();
    void OnAbout();
    void OnBrowse();
    void OnClear();
    void OnRefresh();
    void OnOptions();
    void OnApply();
    void OnQuit();
    // Enter where the focused control does not use it.
    void OnOK() override;
    // The Quit button, Escape and the close box.
    void OnCancel() override;

    FooButton* Button(MainWindowControl control) const;
    CNamePane* Pane(MainWindowControl control) const;
    using CTemplateDialog::Control;
    CKestrandEdit* MaskEdit() const { return maskEdit; }
    CRenameModel& Model() { return *model; }
    CFolderLoader& FolderLoader() { return *folderLoader; }
    CApplyRenames& ApplyRenames() { return *applyRenames; }
    CBulkCommands& BulkCommands() { return *bulkCommands; }

    // The mask edit or the new-names pane that last received the input focus.
    QWidget* LastFocusedNameControl() const { return lastFocusedNameControl; }
    // The About box while it is shown, null otherwise.
    QDialog* AboutBox() const { return aboutBox; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Asks whether to close: about the names not applied yet when there are any, otherwise the
    // close question when prompt is set; true when the window may close.
    bool MayClose(bool prompt);
    void SelectJustification(bool right);
    void SyncScroll(CNamePane* source);
    void OnFocusChanged(QWidget* now);
    bool HandleDrag(QObject* watched, QEvent* event);
    bool HandleHotKeyEvent(QKeyEvent* event);
    void InstallAnchors();

    ProgramSettings& settings;
    CPlatform& platform;
    QFont paneFont;
    // The application's fixed-pitch font as it is, for the About box's picture.
    QFont artFont;
    CNamePane* leftPane = nullptr;
    CNamePane* rightPane = nullptr;
    CNamePane* oldPane = nullptr;
    QRadioButton* leftRadio = nullptr;
    QRadioButton* rightRadio = nullptr;
    std::unique_ptr<CRenameModel> model;
    CCommandLock commandLock;
    std::unique_ptr<CFolderLoader> folderLoader;
    std::unique_ptr<CApplyRenames> applyRenames;
    std::unique_ptr<CBulkCommands> bulkCommands;
    QProgressDialog* progress = nullptr;
    CKestrandEdit* maskEdit = nullptr;
    std::unique_ptr<CFilenameMask> mask;
    std::array<FooButton*, kHotKeyCount> buttons{};
    std::optional<QList<QByteArray>> startPaths;
    QWidget* lastFocusedNameControl = nullptr;
    QPointer<QDialog> aboutBox;
    bool initialised = false;
    bool hotKeysRegistered = false;
    bool shownOnce = false;
    bool syncingScroll = false;
};
