/*
 * Turns the JSON of a dialog resource into plain data and resolves the texts shown. Load registers
 * the resources, opens the numbered file and hands its bytes to Parse, which yields a whole
 * template or nothing. Broken JSON, a root that is not an object, and a size or rectangle with the
 * wrong number of entries are refused; other absent or mistyped fields take defaults. String
 * numbers stay numbers until a display text is asked for.
 */
#include "gui/platform/CDialogTemplate.h"

#include "core/platform/CStringTable.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Q_INIT_RESOURCE declares an external function, so it must be used outside any namespace, the
// anonymous one below included.
static void InitGuiResources() {
    Q_INIT_RESOURCE(resources);
}

namespace {

// A value that is not an array gives an empty list; an item that is not a number becomes 0, so the
// count still matches the array.
QList<int> ReadNumbers(const QJsonValue& value) {
    QList<int> numbers;
    for (const QJsonValue& item : value.toArray())
        numbers << item.toInt();
    return numbers;
}

QStringList ReadStrings(const QJsonValue& value) {
    QStringList strings;
    for (const QJsonValue& item : value.toArray())
        strings << item.toString();
    return strings;
}

} // namespace

QString CDialogTemplate::Control::DisplayText() const {
    // A string number whose entry loads empty falls back to the template's text.
    if (stringId != 0) {
        const QString loaded = CStringTable::Load(stringId);
        if (!loaded.isEmpty())
            return loaded;
    }
    return text;
}

// The first match wins; the pointer refers into the controls vector and dangles once that is
// changed or destroyed.
const CDialogTemplate::Control* CDialogTemplate::Find(int controlId) const {
    for (const Control& control : controls)
        if (control.id == controlId)
            return &control;
    return nullptr;
}

QString CDialogTemplate::DisplayCaption() const {
    if (captionString != 0) {
        const QString loaded = CStringTable::Load(captionString);
        if (!loaded.isEmpty())
            return loaded;
    }
    return caption;
}

std::optional<CDialogTemplate> CDialogTemplate::Parse(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QList<int> size = ReadNumbers(object.value(QLatin1String("size")));
    if (size.size() != 2)
        return std::nullopt;

    CDialogTemplate result;
    result.id = object.value(QLatin1String("id")).toInt();
    result.size = QSize(size[0], size[1]);
    const QJsonObject font = object.value(QLatin1String("font")).toObject();
    result.fontFace = font.value(QLatin1String("face")).toString();
    result.fontPoints = font.value(QLatin1String("points")).toInt(kDefaultFontPoints);
    result.caption = object.value(QLatin1String("caption")).toString();
    result.captionString = object.value(QLatin1String("captionString")).toInt();
    result.style = ReadStrings(object.value(QLatin1String("style")));
    result.tabOrder = ReadNumbers(object.value(QLatin1String("tabOrder")));

    for (const QJsonValue& item : object.value(QLatin1String("controls")).toArray()) {
        const QJsonObject entry = item.toObject();
        const QList<int> rect = ReadNumbers(entry.value(QLatin1String("rect")));
        // One bad rectangle rejects the whole template, including the controls already read.
        if (rect.size() != 4)
            return std::nullopt;
        Control control;
        control.id = entry.value(QLatin1String("id")).toInt();
        control.kind = entry.value(QLatin1String("kind")).toString();
        control.className = entry.value(QLatin1String("class")).toString();
        control.rect = QRect(rect[0], rect[1], rect[2], rect[3]);
        control.text = entry.value(QLatin1String("text")).toString();
        control.stringId = entry.value(QLatin1String("string")).toInt();
        control.style = ReadStrings(entry.value(QLatin1String("style")));
        control.columns = ReadNumbers(entry.value(QLatin1String("columns")));
        result.controls.push_back(std::move(control));
    }
    return result;
}

void CDialogTemplate::EnsureResources() {
    // The static's initialiser runs once, on the first call, and later calls skip it.
    static const bool initialised = (InitGuiResources(), true);
    Q_UNUSED(initialised);
}

CDialogTemplate CDialogTemplate::Load(int id) {
    EnsureResources();
    QFile file(QStringLiteral(":/dialogs/%1.json").arg(id));
    std::optional<CDialogTemplate> parsed;
    if (file.open(QIODevice::ReadOnly))
        parsed = Parse(file.readAll());
    // qFatal ends the program, so the dereference below always finds a value.
    if (!parsed)
        qFatal("Dialog template %d is missing or malformed", id);
    return *parsed;
}
