#include "gui/app/CKestrandDlg.h"

#include "core/cleanup/CTextColumn.h"
#include "core/model/CApplyRenames.h"
#include "core/model/CBulkCommands.h"
#include "core/model/CFilenameMask.h"
#include "core/model/CFolderLoader.h"
#include "core/model/CRenameModel.h"
#include "core/model/RDragDropFiles.h"
#include "core/platform/CPlatform.h"
#include "core/platform/CStringTable.h"
#include "core/platform/CUserPrompts.h"
#include "core/platform/StringIds.h"
#include "core/platform/Version.h"
#include "core/settings/ProgramSettings.h"
#include "gui/app/CAboutDlg.h"
#include "gui/cleanup/CSimpleCleanupDialog.h"
#include "gui/controls/FooButton.h"
#include "gui/model/CKestrandEdit.h"
#include "gui/model/CNamePane.h"
#include "gui/platform/CTemplateBuilder.h"
#include "gui/platform/FixedPitchFont.h"
#include "gui/settings/CPreferencesDlg.h"
#include "gui/tools/CRenameToolsDlg.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QProgressDialog>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <limits>

namespace {

constexpr int kTemplateId = 102;
using Id = MainWindowControl;

constexpr std::array<CKestrandDlg::Command, CKestrandDlg::kHotKeyCount> kCommands{{
    {Qt::Key_R, Id::ResetButton, &CKestrandDlg::OnReset, true},
    {Qt::Key_C, Id::CleanupButton, &CKestrandDlg::OnCleanup, true},
    {Qt::Key_S, Id::SimpleCleanupButton, &CKestrandDlg::OnSimpleCleanup, true},
    {Qt::Key_I, Id::InsertColumnButton, &CKestrandDlg::OnInsertColumn, true},
    {Qt::Key_T, Id::RenameToolsButton, &CKestrandDlg::OnRenameTools, true},
    {Qt::Key_U, Id::AboutButton, &CKestrandDlg::OnAbout, false},
    {Qt::Key_B, Id::BrowseButton, &CKestrandDlg::OnBrowse, false},
    {Qt::Key_L, Id::ClearButton, &CKestrandDlg::OnClear, true},
    {Qt::Key_F, Id::RefreshButton, &CKestrandDlg::OnRefresh, true},
    {Qt::Key_O, Id::OptionsButton, &CKestrandDlg::OnOptions, false},
    {Qt::Key_A, Id::ApplyButton, &CKestrandDlg::OnApply, true},
    {Qt::Key_Q, Id::QuitButton, &CKestrandDlg::OnQuit, false},
}};

// The template's panes are the program's own; its command buttons draw their own faces.
QWidget* CreateControl(const CDialogTemplate::Control& control, QWidget* parent) {
    if (control.className == QLatin1String("CNamePane"))
        return new CNamePane(control.Has(QStringLiteral("right")), control.Has(QStringLiteral("readonly")),
                             parent);
    if (control.kind == QLatin1String("button"))
        return new FooButton(control.DisplayText(), parent);
    return nullptr;
}

// The local files of a drag, in drag order; empty when the drag carries none.
QList<QUrl> LocalFiles(const QMimeData* data) {
    QList<QUrl> files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            files << url;
    return files;
}

} // namespace

CKestrandDlg::CKestrandDlg(ProgramSettings& settings, CPlatform& platform, const QFont& monospaceFont,
                           QWidget* parent)
    : CTemplateDialog(kTemplateId, parent, CreateControl), settings(settings), platform(platform),
      paneFont(monospaceFont), artFont(monospaceFont) {
    // The template's 8 points are the dialog's size; the panes use the fixed-pitch face at it,
    // checked again at that size.
    paneFont = ChooseFixedPitchFont(paneFont, font().pointSize());

    leftPane = Pane(Id::LeftNewNamesPane);
    rightPane = Pane(Id::RightNewNamesPane);
    oldPane = Pane(Id::OldNamesPane);
    leftRadio = Get<QRadioButton>(Id::LeftJustifiedRadio);
    rightRadio = Get<QRadioButton>(Id::RightJustifiedRadio);
    for (int i = 0; i < kHotKeyCount; ++i)
        buttons[i] = Button(kCommands[i].button);

    model = std::make_unique<CRenameModel>(*oldPane, *leftPane, *rightPane);
    folderLoader = std::make_unique<CFolderLoader>(*model, *this, platform, settings, commandLock);
    applyRenames = std::make_unique<CApplyRenames>(*model, *this, platform, commandLock);
    bulkCommands = std::make_unique<CBulkCommands>(*model, platform.prompts, settings);

    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    // Files dropped on a label or a button arrive here.
    setAcceptDrops(true);
}

CKestrandDlg::~CKestrandDlg() {
    // Removing a filter that was never installed does nothing.
    qApp->removeEventFilter(this);
    // The children go after this body; focus changes while they do must not reach members
    // that are gone by then.
    disconnect(qApp, nullptr, this, nullptr);
    for (const QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
}

std::span<const CKestrandDlg::Command, CKestrandDlg::kHotKeyCount> CKestrandDlg::Commands() {
    return kCommands;
}

QString CKestrandDlg::WindowTitleBase() {
    return CStringTable::Load(StringId::ApplicationName) + QLatin1String(" v") +
           QLatin1String(KESTRAND_VERSION);
}

int CKestrandDlg::HotKeyOf(const QKeyEvent& event) {
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier)
        return -1;
    for (int i = 0; i < kHotKeyCount; ++i)
        if (event.key() == kCommands[i].hotKeyLetter)
            return i;
    return -1;
}

bool CKestrandDlg::OnInitDialog() {
    if (initialised)
        return true;
    initialised = true;

    // The window menu belongs to the window manager here; About is reached through its button
    // and Alt+U.
    for (FooButton* button : buttons) {
        // The buttons keep their underlined letters, but the letters are the hot keys' alone:
        // a mnemonic as well would make each combination ambiguous.
        button->setShortcut(QKeySequence());
    }
    ApplyButtonLook();
    setWindowIcon(QIcon(QStringLiteral(":/icons/kestrand.png")));
    ShowFolderInTitle(QString());

    for (CNamePane* pane : {leftPane, rightPane, oldPane})
        pane->SetPaneFont(paneFont);
    // Assistive tools name each pane by the label above it.
    const auto labelText = [this](Id label) {
        const auto* widget = qobject_cast<QLabel*>(Control(label));
        return widget ? widget->text() : QString();
    };
    oldPane->setAccessibleName(labelText(Id::OldNamesLabel));
    for (CNamePane* pane : {leftPane, rightPane})
        pane->setAccessibleName(labelText(Id::NewNamesLabel));
    model->RefreshPanes(true);

    leftPane->setVisible(true);
    rightPane->setVisible(false);
    leftRadio->setChecked(true);
    QWidget* placeholder = Control(Id::MaskPlaceholderEdit);
    placeholder->setVisible(false);

    maskEdit = new CKestrandEdit(this);
    maskEdit->setObjectName(QString::number(kMaskEditId));
    maskEdit->setProperty("controlId", kMaskEditId);
    maskEdit->setFont(placeholder->font());
    // The mask edit takes the template edit's place: left 6, top 26, right 474, bottom 49 at
    // the template font's standard metrics, the same rectangle in this font's.
    maskEdit->setGeometry(placeholder->geometry());
    maskEdit->setFocusPolicy(Qt::StrongFocus);
    QWidget::setTabOrder(placeholder, maskEdit);
    maskEdit->show();
    mask = std::make_unique<CFilenameMask>(*model, *maskEdit);
    connect(maskEdit, &CKestrandEdit::maskChanged, this, [this] { mask->OnMaskChanged(); });
    connect(maskEdit, &CKestrandEdit::undoRequested, this, [this] { mask->Undo(); });
    model->MaskUndo().updatingMask = false;

    for (CNamePane* pane : {leftPane, rightPane, oldPane})
        connect(pane->verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this, pane] { SyncScroll(pane); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
    connect(leftRadio, &QRadioButton::clicked, this, [this] { SelectJustification(false); });
    connect(rightRadio, &QRadioButton::clicked, this, [this] { SelectJustification(true); });

    for (int i = 0; i < kHotKeyCount; ++i) {
        // Quit is the template's Cancel button, which the dialog base already routes to OnCancel.
        if (static_cast<int>(kCommands[i].button) == kCancelId)
            continue;
        const auto handler = kCommands[i].handler;
        connect(buttons[i], &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    }

    if (settings.WindowTop)
        SetKeepOnTop(true);
    EnableListCommands(false, false);

    qApp->installEventFilter(this);
    hotKeysRegistered = true;

    InstallAnchors();

    if (startPaths) {
        RDragDropFiles drop(*startPaths);
        folderLoader->DropFiles(drop);
    } else if (settings.StartBrowser) {
        OnBrowse();
    } else if (!settings.CleanLists) {
        OnRefresh();
    }
    return true;
}

int CKestrandDlg::exec() {
    OnInitDialog();
    return CResizableDialog::exec();
}

void CKestrandDlg::InstallAnchors() {
    // Percent of the client area's growth; the mask edit has no anchor and keeps its place.
    constexpr QPoint kStay(0, 0);
    constexpr QPoint kHalfRight(50, 0);
    constexpr QPoint kRight(100, 0);
    constexpr QPoint kDown(0, 100);
    constexpr QPoint kRightDown(100, 100);
    constexpr QPoint kHalfRightDown(50, 100);
    const auto anchor = [this](Id id, QPoint topLeft, std::optional<QPoint> bottomRight = std::nullopt) {
        AddAnchor(Control(id), topLeft, bottomRight);
    };
    for (Id id : {Id::MaskLabel, Id::NewNamesLabel, Id::LeftJustifiedRadio, Id::RightJustifiedRadio})
        anchor(id, kStay);
    anchor(Id::MaskPlaceholderEdit, kStay, kHalfRight);
    anchor(Id::OldNamesLabel, kHalfRight);
    anchor(Id::ResetButton, kRight);
    anchor(Id::LeftNewNamesPane, kStay, kHalfRightDown);
    anchor(Id::RightNewNamesPane, kStay, kHalfRightDown);
    anchor(Id::OldNamesPane, kHalfRight, kRightDown);
    for (Id id : {Id::CleanupButton, Id::SimpleCleanupButton, Id::InsertColumnButton, Id::RenameToolsButton,
                  Id::BrowseButton, Id::ClearButton, Id::RefreshButton, Id::OptionsButton})
        anchor(id, kDown);
    for (Id id : {Id::AboutButton, Id::ApplyButton, Id::QuitButton})
        anchor(id, kRightDown);
    InstallLayout();
}

FooButton* CKestrandDlg::Button(MainWindowControl control) const {
    return Get<FooButton>(control);
}

CNamePane* CKestrandDlg::Pane(MainWindowControl control) const {
    return Get<CNamePane>(control);
}

void CKestrandDlg::EnableListCommands(bool enable, bool enableRefresh) {
    for (const Command& command : kCommands) {
        if (!command.needsList)
            continue;
        // Refresh lists the folder of the last scan, so it needs one that found files.
        const bool refresh = command.button == Id::RefreshButton;
        Button(command.button)->setEnabled(enable && (!refresh || enableRefresh));
    }
}

void CKestrandDlg::ShowFolderInTitle(const QString& folder) {
    setWindowTitle(folder.isEmpty() ? WindowTitleBase() : WindowTitleBase() + QLatin1String(" :: ") + folder);
}

void CKestrandDlg::RefreshMaskFromFirstLine() {
    if (mask)
        mask->RefreshMaskFromFirstLine();
}

void CKestrandDlg::BeginProgress(const QString& label, qsizetype total) {
    delete progress;
    progress = new QProgressDialog(label, CStringTable::Load(StringId::Cancel), 0, 0, this);
    // Like every box of the program; without a title of its own the window system would show
    // the executable's name.
    progress->setWindowTitle(CStringTable::Load(StringId::ApplicationName));
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(0);
    progress->setAutoReset(false);
    progress->setAutoClose(false);
    // Counts beyond an int still show as a moving bar.
    if (total > 0 && total <= std::numeric_limits<int>::max())
        progress->setMaximum(static_cast<int>(total));
    progress->show();
    QCoreApplication::processEvents();
}

bool CKestrandDlg::UpdateProgress(qsizetype count) {
    if (!progress)
        return false;
    if (progress->maximum() > 0)
        progress->setValue(static_cast<int>(std::min<qsizetype>(count, progress->maximum())));
    else
        progress->setLabelText(progress->labelText().section(QLatin1Char('\n'), 0, 0) + QLatin1Char('\n') +
                               QString::number(count));
    // Lets the user reach the Cancel button; the other windows are blocked by the progress.
    QCoreApplication::processEvents();
    return progress->wasCanceled();
}

void CKestrandDlg::EndProgress() {
    if (!progress)
        return;
    progress->hide();
    progress->deleteLater();
    progress = nullptr;
}

void CKestrandDlg::ApplyButtonLook() {
    for (FooButton* button : buttons) {
        button->SetGradient(settings.GradientButtons);
        button->SetFocusRect(true);
    }
}

void CKestrandDlg::SetKeepOnTop(bool onTop) {
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    QWindow* window = windowHandle();
    if (!window) {
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        return;
    }
    // Changing a shown widget's flags re-creates its window, which hides it (ending the modal
    // run) and forgets its place; the native window takes the new flag as it is.
    const QRect geometry = this->geometry();
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    overrideWindowFlags(flags);
    window->setFlags(flags);
    if (this->geometry() != geometry)
        setGeometry(geometry);
}

void CKestrandDlg::OnHotKey(int id) {
    if (id < 0 || id >= kHotKeyCount)
        return;
    if (QApplication::activeWindow() != this || QApplication::activePopupWidget()) {
        platform.prompts.ErrorSound();
        return;
    }
    // A command that arrives while a long one runs would pull the list from under it.
    if (commandLock.IsBusy() || (kCommands[id].needsList && !buttons[id]->isEnabled())) {
        platform.prompts.ErrorSound();
        return;
    }
    buttons[id]->click();
}

bool CKestrandDlg::HandleHotKeyEvent(QKeyEvent* event) {
    const int hotKey = HotKeyOf(*event);
    if (hotKey < 0)
        return false;
    // The combinations belong to this window, not to the desktop: with another window of the
    // program in front, its mnemonics and shortcuts are matched first. Only a combination none
    // of them takes arrives as a key press, and is refused there.
    const QWidget* active = QApplication::activeWindow();
    if (event->type() == QEvent::ShortcutOverride && active && active != this)
        return false;
    event->accept();
    // Claimed before shortcuts are matched, the combination never reaches a mnemonic of this
    // window's buttons as well; the key press itself then carries the command.
    if (event->type() == QEvent::KeyPress)
        OnHotKey(hotKey);
    return true;
}

bool CKestrandDlg::HandleDrag(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != this && !isAncestorOf(widget)))
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    const QList<QUrl> files = LocalFiles(drop->mimeData());
    if (files.isEmpty())
        return false;
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (event->type() == QEvent::Drop)
        OnDropFiles(files);
    return true;
}

bool CKestrandDlg::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        if (hotKeysRegistered && HandleHotKeyEvent(static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (HandleDrag(watched, event))
            return true;
        break;
    default:
        break;
    }
    return CResizableDialog::eventFilter(watched, event);
}

void CKestrandDlg::keyPressEvent(QKeyEvent* event) {
    if (IsPlainEnter(*event)) {
        // The panes take Enter as their own, the read-only one too; it never closes the window.
        if (!qobject_cast<CNamePane*>(focusWidget()))
            OnOK();
        return;
    }
    CResizableDialog::keyPressEvent(event);
}

void CKestrandDlg::showEvent(QShowEvent* event) {
    CResizableDialog::showEvent(event);
    if (!shownOnce && maskEdit) {
        shownOnce = true;
        maskEdit->setFocus(Qt::OtherFocusReason);
        // The focus change arrives only once the window is active; the mask edit counts as
        // focused from the first show on.
        lastFocusedNameControl = maskEdit;
    }
}

void CKestrandDlg::OnFocusChanged(QWidget* now) {
    if (!now || !maskEdit)
        return;
    if (now == maskEdit) {
        RefreshMaskFromFirstLine();
        lastFocusedNameControl = maskEdit;
    } else if (now == leftPane || now == rightPane) {
        lastFocusedNameControl = now;
    }
}

void CKestrandDlg::SelectJustification(bool right) {
    if (model->IsRightJustified() == right)
        return;
    CNamePane* shown = right ? rightPane : leftPane;
    CNamePane* hidden = right ? leftPane : rightPane;
    hidden->setVisible(false);
    shown->setVisible(true);
    // The copy starts the shown pane at its top; that must not scroll the old names with it.
    syncingScroll = true;
    model->SetRightJustified(right);
    syncingScroll = false;
    leftRadio->setChecked(!right);
    rightRadio->setChecked(right);
    // The panes show the same first line again, once the pane shown now has laid its text out.
    SyncScroll(oldPane);
    QTimer::singleShot(0, this, [this] { SyncScroll(oldPane); });
    update();
}

void CKestrandDlg::SyncScroll(CNamePane* source) {
    if (syncingScroll)
        return;
    syncingScroll = true;
    // Whatever moved one pane (scroll bar, wheel, keys, the caret, typing), the others follow to
    // the same first line, even past their own last line: line i must sit beside line i.
    const int first = source->FirstVisibleLine();
    for (CNamePane* pane : {oldPane, leftPane, rightPane})
        if (pane != source)
            pane->ShowFirstLine(first);
    syncingScroll = false;
}

void CKestrandDlg::OnDropFiles(const QList<QUrl>& urls) {
    if (commandLock.IsBusy()) {
        platform.prompts.ErrorSound();
        return;
    }
    RDragDropFiles drop = RDragDropFiles::FromUrls(urls);
    folderLoader->DropFiles(drop);
}

void CKestrandDlg::OnReset() {
    mask->Reset();
    // Reset shows the first name in the mask, so the clipboard column then takes its columns
    // from the mask's selection, wherever the focus is.
    lastFocusedNameControl = maskEdit;
}

void CKestrandDlg::OnCleanup() {
    bulkCommands->Cleanup();
}

void CKestrandDlg::OnSimpleCleanup() {
    if (settings.BasicSimpleCleanup) {
        bulkCommands->BasicSimpleCleanup();
        return;
    }
    if (const auto values = CSimpleCleanupDialog::Run(this, SimpleCleanupValues::From(settings)))
        bulkCommands->SimpleCleanup(*values);
}

void CKestrandDlg::OnInsertColumn() {
    CTextColumn::Insert(*model, *bulkCommands, *mask, *maskEdit,
                        lastFocusedNameControl != leftPane && lastFocusedNameControl != rightPane,
                        platform.desktop);
}

void CKestrandDlg::OnRenameTools() {
    if (const auto request = CRenameToolsDlg::Run(this, settings, platform.prompts))
        bulkCommands->RunRenameTool(*request);
}

void CKestrandDlg::OnAbout() {
    // The box exists only while it is shown.
    CAboutDlg box(this, platform.desktop, artFont);
    aboutBox = &box;
    box.exec();
    aboutBox = nullptr;
}

void CKestrandDlg::OnBrowse() {
    folderLoader->Browse();
}

void CKestrandDlg::OnClear() {
    folderLoader->Clear();
}

void CKestrandDlg::OnRefresh() {
    folderLoader->Refresh();
}

void CKestrandDlg::OnOptions() {
    const bool windowTop = settings.WindowTop;
    const bool gradientButtons = settings.GradientButtons;
    CPreferencesDlg::Run(this, settings, platform.prompts);
    // Whichever button closed the dialog: an Okay refused for its depth has stored the rest.
    if (settings.WindowTop != windowTop)
        SetKeepOnTop(settings.WindowTop);
    if (settings.GradientButtons != gradientButtons)
        ApplyButtonLook();
}

void CKestrandDlg::OnApply() {
    applyRenames->Apply();
}

bool CKestrandDlg::MayClose(bool prompt) {
    // Closing would throw away every name typed but not yet applied, so that is asked whatever
    // the settings say, and in words that say so; the setting cannot turn that question off.
    if (model->HasUnappliedEdits())
        return platform.prompts.AskYesNo(CStringTable::Load(StringId::CloseWithUnappliedNames),
                                         CUserPrompts::Answer::No);
    return !prompt ||
           platform.prompts.AskYesNo(CStringTable::Load(StringId::CloseQuestion), CUserPrompts::Answer::Yes);
}

void CKestrandDlg::OnQuit() {
    if (MayClose(settings.Prompt))
        done(QDialog::Rejected);
}

void CKestrandDlg::OnOK() {
    // Enter is the quick way out: the close prompt of the settings is not asked here.
    if (MayClose(false))
        done(QDialog::Accepted);
}

void CKestrandDlg::OnCancel() {
    OnQuit();
}

void CKestrandDlg::done(int result) {
    hotKeysRegistered = false;
    CResizableDialog::done(result);
}
