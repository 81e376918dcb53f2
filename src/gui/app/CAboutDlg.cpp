#include "gui/app/CAboutDlg.h"

#include "core/app/Roflcopter.h"
#include "core/platform/CStringTable.h"
#include "core/platform/StringIds.h"
#include "core/platform/Version.h"
#include "gui/app/AboutLinks.h"
#include "gui/controls/CHyperTextCtrl.h"

#include <QFontMetrics>
#include <QLabel>
#include <QShortcut>
#include <algorithm>

namespace {

constexpr int kTemplateId = 365;
using Id = AboutControl;

constexpr std::array kArtLines{Id::FirstArtLine, Id::ArtLine2, Id::ArtLine3,   Id::ArtLine4,
                               Id::ArtLine5,     Id::ArtLine6, Id::LastArtLine};
static_assert(kArtLines.size() == Roflcopter::kLineCount);

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent, CDesktop& desktop, const QFont& artFont)
    : CTemplateDialog(kTemplateId, parent), desktop(desktop), artFont(artFont) {
    // The caption is the About button's text, ampersand and all, from the template. A modal
    // frame: a fixed size, and no buttons to minimise or maximise it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(size());
    Get<QLabel>(Id::ProductLine)
        ->setText(QStringLiteral("%1 %2").arg(CStringTable::Load(StringId::ApplicationName),
                                              QLatin1String("v" KESTRAND_VERSION)));
    supportLink = CreateLink(Id::SupportLinkPlace, StringId::SupportLinkCaption,
                             QStringLiteral(KESTRAND_SUPPORT_LABEL), QStringLiteral(KESTRAND_SUPPORT_URL));
    projectLink = CreateLink(Id::ProjectLinkPlace, StringId::ProjectLinkCaption,
                             QStringLiteral(KESTRAND_PROJECT_LABEL), QStringLiteral(KESTRAND_PROJECT_URL));

    for (size_t i = 0; i < kArtLines.size(); ++i) {
        artLines[i] = Get<QLabel>(kArtLines[i]);
        artLines[i]->setVisible(false);
    }

    // A shortcut of the box's own window: it acts only while the box is the active window and
    // is gone with it.
    hotKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R), this);
    hotKey->setContext(Qt::WindowShortcut);
    connect(hotKey, &QShortcut::activated, this, &CAboutDlg::OnHotKey);
}

CAboutDlg::~CAboutDlg() {
    // Closed without done() (its parent went first): the same order as a close.
    CloseSequence();
    animation.reset();
}

CHyperTextCtrl* CAboutDlg::CreateLink(AboutControl place, int caption, const QString& label,
                                      const QString& target) {
    QWidget* placeholder = Control(place);
    const QRect rect = placeholder->geometry();
    placeholder->setVisible(false);
    auto* link =
        new CHyperTextCtrl(CHyperTextCtrl::kWordWrap | CHyperTextCtrl::kUnderlineHover, desktop, this);
    link->setFrameStyle(QFrame::Box | QFrame::Plain);
    link->setGeometry(rect);
    link->SetBackgroundColor(palette().color(QPalette::Window));
    link->setFont(font());
    link->AppendText(CStringTable::Load(caption));
    link->Relayout(true);
    link->AppendLink(label, target, QString());
    link->Relayout(false);
    return link;
}

void CAboutDlg::OnHotKey() {
    if (!isActiveWindow() || animationStarted)
        return;
    // The lines are as high as the fixed-pitch font, or the underscores at the foot of the
    // picture would be cut off.
    const int lineHeight = QFontMetrics(artFont).height();
    for (QLabel* line : artLines) {
        line->setVisible(true);
        line->setFont(artFont);
        line->resize(line->width(), std::max(line->height(), lineHeight));
    }
    for (Id id : {Id::ProductLine, Id::CopyrightLine, Id::LicenceLine})
        Control(id)->setVisible(false);
    supportLink->setVisible(false);
    projectLink->setVisible(false);
    animationStarted = true;
    animation = std::make_unique<Roflcopter>(
        stopDrawing, [this](int line, const QString& text) { artLines[line]->setText(text); });
}

void CAboutDlg::CloseSequence() {
    hotKey->setEnabled(false);
    stopDrawing.store(true);
    if (animationStarted)
        animation->Stop();
}

void CAboutDlg::done(int result) {
    CloseSequence();
    CTemplateDialog::done(result);
}
