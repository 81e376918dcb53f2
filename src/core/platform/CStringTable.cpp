/*
 * Parses a JSON resource into a hash on the first Load and answers each later call from that hash.
 */
#include "core/platform/CStringTable.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QHash<int, QString> ReadTable() {
    QHash<int, QString> table;
    QFile file(QStringLiteral(":/kestrand/strings.json"));
    if (!file.open(QIODevice::ReadOnly))
        return table;
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    // toInt turns the key "263" into 263, and a key that is no number into 0.
    for (auto it = object.begin(); it != object.end(); ++it)
        table.insert(it.key().toInt(), it.value().toString());
    return table;
}

} // namespace

QString CStringTable::Load(int id) {
    static const QHash<int, QString> table = ReadTable();
    return table.value(id);
}
