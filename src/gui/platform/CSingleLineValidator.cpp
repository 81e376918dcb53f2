#include "gui/platform/CSingleLineValidator.h"

#include "core/model/CPaneText.h"

#include <QLineEdit>
#include <algorithm>

namespace {

qsizetype CountLineBreaks(QStringView text) {
    return std::count_if(text.begin(), text.end(), IsPaneLineBreak);
}

} // namespace

CSingleLineValidator::CSingleLineValidator(QLineEdit* edit) : QValidator(edit) {
    known = CountLineBreaks(edit->text());
    // The edit reports every change, the program's own ones too, once it has settled on its text
    // (a refused edit has been taken back by then).
    connect(edit, &QLineEdit::textChanged, this,
            [this](const QString& text) { known = CountLineBreaks(text); });
    edit->setValidator(this);
}

QValidator::State CSingleLineValidator::validate(QString& input, int& pos) const {
    (void)pos;
    return CountLineBreaks(input) > known ? Invalid : Acceptable;
}
