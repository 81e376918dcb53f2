#include "gui/cleanup/CSimpleCleanupDialog.h"

#include "core/cleanup/SimpleCleanup.h"
#include "gui/platform/CSingleLineValidator.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <array>
#include <utility>

namespace {

constexpr int kTemplateId = 224;
using Id = SimpleCleanupControl;

constexpr int kSearchColumn = 0;
constexpr int kReplaceColumn = 1;

// The check box of each option bit.
constexpr std::array<std::pair<Id, SimpleCleanupOption>, 7> kOptionChecks{{
    {Id::ConvertDotsCheck, ConvertDots},
    {Id::ConvertUnderscoresCheck, ConvertUnderscores},
    {Id::ConvertApostrophesCheck, ConvertApostrophes},
    {Id::DecodeHexCheck, DecodeHex},
    {Id::SearchReplaceCheck, SearchReplace},
    {Id::CaseSensitiveCheck, CaseSensitive},
    {Id::ReplaceCharsCheck, ReplaceChars},
}};

constexpr std::array kTextEdits{Id::SearchEdit, Id::ReplaceEdit, Id::PairSearchEdit, Id::PairReplaceEdit};

// A row of the pair list. The list keeps its rows in ascending order of their search texts,
// compared by code unit with the letter case folded, so that a and A stand together whatever the
// machine's language; rows that differ only in case keep a fixed order among themselves.
class CPairRow : public QTreeWidgetItem {
public:
    explicit CPairRow(const CharacterPair& pair) : QTreeWidgetItem(QStringList{pair.first, pair.second}) {}

    bool operator<(const QTreeWidgetItem& other) const override {
        const QString mine = text(kSearchColumn);
        const QString theirs = other.text(kSearchColumn);
        const int folded = mine.compare(theirs, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : mine < theirs;
    }
};

} // namespace

std::optional<SimpleCleanupValues> CSimpleCleanupDialog::Run(QWidget* parent,
                                                             const SimpleCleanupValues& values) {
    CSimpleCleanupDialog dialog(parent);
    dialog.SetValues(values);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Values();
}

CSimpleCleanupDialog::CSimpleCleanupDialog(QWidget* parent) : CTemplateDialog(kTemplateId, parent) {
    setWindowIcon(QIcon(QStringLiteral(":/icons/kestrand.png")));
    setFixedSize(size());
    pairList = Get<QTreeWidget>(Id::PairList);
    for (Id id : kTextEdits)
        new CSingleLineValidator(Edit(id));
    connect(Get<QPushButton>(Id::AddPairButton), &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(Get<QPushButton>(Id::EditPairButton), &QPushButton::clicked, this, [this] { OnEdit(); });
    connect(Get<QPushButton>(Id::DeletePairsButton), &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(pairList, &QTreeWidget::itemSelectionChanged, this, [this] { OnItemChanged(); });
}

CSimpleCleanupDialog::~CSimpleCleanupDialog() = default;

void CSimpleCleanupDialog::SetValues(const SimpleCleanupValues& newValues) {
    values = newValues;
}

QLineEdit* CSimpleCleanupDialog::Edit(SimpleCleanupControl control) const {
    return Get<QLineEdit>(control);
}

void CSimpleCleanupDialog::showEvent(QShowEvent* event) {
    OnInitDialog();
    CTemplateDialog::showEvent(event);
}

void CSimpleCleanupDialog::OnInitDialog() {
    if (initialised)
        return;
    initialised = true;
    // Two columns, each half the list's inner width beside a vertical scroll bar, so that a list
    // longer than the box shows no horizontal bar; the second does not stretch to the edge.
    const int scrollBar = pairList->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, pairList);
    const int half = (pairList->width() - 2 * pairList->frameWidth() - scrollBar) / 2;
    pairList->header()->setStretchLastSection(false);
    // The order is fixed, not a choice of the user's, so the header shows no sort mark.
    pairList->header()->setSortIndicatorShown(false);
    pairList->header()->resizeSection(kSearchColumn, half);
    pairList->header()->resizeSection(kReplaceColumn, half);
    for (int column : {kSearchColumn, kReplaceColumn})
        pairList->headerItem()->setTextAlignment(column, Qt::AlignLeft | Qt::AlignVCenter);

    FillEdit(Edit(Id::SearchEdit), values.search);
    FillEdit(Edit(Id::ReplaceEdit), values.replacement);
    for (const auto& [check, bit] : kOptionChecks)
        Get<QCheckBox>(check)->setChecked((values.options & bit) != 0);
    for (const CharacterPair& pair : DecodeCharacterPairs(values.searchChars, values.replaceChars))
        AddRow(pair);

    // The focus starts at the first control in tab order, which Qt would not pick by itself: its
    // focus chain starts at the first control created.
    const QList<int>& tabOrder = Builder().Template().tabOrder;
    if (!tabOrder.isEmpty())
        Builder().Widget(tabOrder.front())->setFocus(Qt::OtherFocusReason);
}

void CSimpleCleanupDialog::AddRow(const CharacterPair& pair) {
    // The sorted list puts the row at its place.
    pairList->addTopLevelItem(new CPairRow(pair));
}

QTreeWidgetItem* CSimpleCleanupDialog::FirstSelectedRow() const {
    for (int row = 0; row < pairList->topLevelItemCount(); ++row)
        if (pairList->topLevelItem(row)->isSelected())
            return pairList->topLevelItem(row);
    return nullptr;
}

void CSimpleCleanupDialog::OnAdd() {
    QLineEdit* search = Edit(Id::PairSearchEdit);
    QLineEdit* replace = Edit(Id::PairReplaceEdit);
    if (search->text().isEmpty())
        return;
    AddRow({search->text(), replace->text()});
    search->clear();
    replace->clear();
    search->setFocus(Qt::OtherFocusReason);
}

void CSimpleCleanupDialog::OnEdit() {
    const QString search = Edit(Id::PairSearchEdit)->text();
    QTreeWidgetItem* row = FirstSelectedRow();
    if (search.isEmpty() || !row)
        return;
    // The row moves to the place of its new search text, so the list stays sorted.
    row->setText(kSearchColumn, search);
    row->setText(kReplaceColumn, Edit(Id::PairReplaceEdit)->text());
}

void CSimpleCleanupDialog::OnDelete() {
    qDeleteAll(pairList->selectedItems());
}

void CSimpleCleanupDialog::OnItemChanged() {
    const QTreeWidgetItem* row = FirstSelectedRow();
    if (!row)
        return;
    FillEdit(Edit(Id::PairSearchEdit), row->text(kSearchColumn));
    FillEdit(Edit(Id::PairReplaceEdit), row->text(kReplaceColumn));
}

void CSimpleCleanupDialog::OnOK() {
    values.search = Edit(Id::SearchEdit)->text();
    values.replacement = Edit(Id::ReplaceEdit)->text();
    values.options = 0;
    for (const auto& [check, bit] : kOptionChecks)
        if (Get<QCheckBox>(check)->isChecked())
            values.options |= bit;
    QList<CharacterPair> rows;
    for (int row = 0; row < pairList->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = pairList->topLevelItem(row);
        rows.append({item->text(kSearchColumn), item->text(kReplaceColumn)});
    }
    std::tie(values.searchChars, values.replaceChars) = EncodeCharacterPairs(rows);
    CTemplateDialog::OnOK();
}
