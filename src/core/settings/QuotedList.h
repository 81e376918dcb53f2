#pragma once

#include <QString>
#include <QStringList>

// Lists stored as one text: every item in double quotes, items joined by ";".
namespace QuotedList {

// What a list keeps of an item: the item up to its first double quote, which would end it.
QString Storable(const QString& item);
// Each item is cut at its first double quote; an empty list gives the empty text.
QString Encode(const QStringList& items);
// Every run between an opening quote and the next quote is one item; characters outside pairs
// are ignored. An unpaired last quote opens an item that ends before the text's last character.
QStringList Decode(const QString& text);

} // namespace QuotedList
