# Everything in kestrand_gui: the widgets, dialogs and Qt-based platform services on top of the core.
list(APPEND KESTRAND_GUI_SOURCES
    gui/app/CAboutDlg.cpp
    gui/app/CKestrandApp.cpp
    gui/app/CKestrandDlg.cpp
    gui/cleanup/CSimpleCleanupDialog.cpp
    gui/controls/CHyperTextCtrl.cpp
    gui/controls/FooButton.cpp
    gui/model/CKestrandEdit.cpp
    gui/model/CNamePane.cpp
    gui/platform/COkayChecks.cpp
    gui/platform/CDialogTemplate.cpp
    gui/platform/CQtDesktop.cpp
    gui/platform/CQtUserPrompts.cpp
    gui/platform/CResizableDialog.cpp
    gui/platform/CSingleLineValidator.cpp
    gui/platform/CTemplateBuilder.cpp
    gui/platform/CTemplateDialog.cpp
    gui/platform/EditContextMenu.cpp
    gui/platform/FixedPitchFont.cpp
    gui/settings/CPreferencesDlg.cpp
    gui/tools/CRenameToolsDlg.cpp
)
