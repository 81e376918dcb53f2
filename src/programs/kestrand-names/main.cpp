// kestrand-names: the name operations of Kestrand as a filter from standard input to standard
// output, one name per line, with the same checks the dialogs make.

#include "core/cleanup/CCleanupTransform.h"
#include "core/cleanup/SimpleCleanup.h"
#include "core/platform/CStringTable.h"
#include "core/platform/Version.h"
#include "core/settings/NumberConversion.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/SettingsKeys.h"
#include "core/tools/RenameToolChecks.h"
#include "core/tools/RenameTools.h"
#include "programs/kestrand-names/CLineFilter.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <optional>
#include <unistd.h>

namespace {

// Refused input shares status 2 with a wrong command line. The end of the help text states both
// numbers, so a change here has to be made there too.
constexpr int kUsageStatus = 2;
constexpr int kIoStatus = 1;

const char kUsage[] =
    "usage: kestrand-names OPERATION [MODE] [OPTIONS] < names (kestrand-names --help lists them)\n";

// The help around the paragraph on defaults, which HelpText() makes from the settings' key table.
const char kHelpHead[] =
    "usage: kestrand-names OPERATION [MODE] [OPTIONS] < names > new-names\n"
    "       kestrand-names --help | --version\n"
    "\n"
    "Reads names from standard input, one per line (UTF-8; a \"\\r\" before the \"\\n\" is dropped;\n"
    "bytes that are not UTF-8 are written out as they came), cuts each to its first 260\n"
    "characters, runs one operation over it and writes one line per input line. The line index\n"
    "counts every line from 0.\n"
    "\n"
    "Operations:\n"
    "  cleanup [--filter WORDS]\n"
    "      the Cleanup command; WORDS are removed, separated by \"|\"\n"
    "  simple [--options N] [--search TEXT] [--replace TEXT] [--search-chars LIST] [--replace-chars LIST]\n"
    "      the Simple cleanup; N adds up 1 dots, 2 underscores, 4 apostrophes, 8 %xx escapes,\n"
    "      16 search and replace, 32 match case, 64 character pairs; LIST is a quoted list: \"a\";\"b\"\n"
    "  basic\n"
    "      dots other than the last one and underscores become spaces\n"
    "  capitalize MODE\n"
    "      1 all capital, 2 all small, 3 first character capital, 4 every word capital,\n"
    "      5 file ending capital, 6 file ending small\n"
    "  enumerate MODE [--begin | --end] [--start N] [--length N] [--mask MASK] [--letters LETTERS]\n"
    "      1 numbers added, 2 numbers by mask, 3 letters added, 4 letters by mask;\n"
    "      added at the beginning (--begin) or before the file ending (--end); N from --start,\n"
    "      at least --length digits (1 to 10); MASK must hold %n (the value), %o is the old name\n"
    "  endings MODE [--old ENDING] [--new ENDING]\n"
    "      1 add a new ending, 2 remove a certain ending, 3 remove all endings,\n"
    "      4 replace all endings, 5 replace a certain ending\n"
    "  manipulate MODE [--text TEXT]\n"
    "      1 add TEXT as prefix, 2 add TEXT as suffix, 3 rebuild by the mask TEXT (%o the old name)\n"
    "\n";

const char kHelpTail[] =
    "Numbers are read as the dialogs read them: leading blanks, a sign, digits up to the first other\n"
    "character. Empty start letters are taken as A; one leading full stop of an ending is removed.\n"
    "\n"
    "Exit status: 0 done; 2 usage error or input the dialogs refuse (the message is on standard\n"
    "error); 1 reading or writing failed.\n";

constexpr qsizetype kHelpWidth = 100;

// Breaks a paragraph at blanks into lines of at most kHelpWidth characters where it can.
QString Wrapped(const QString& paragraph) {
    // lineLength includes the blank before each word. With 95 characters on the line a word of 4
    // still fits (95 + 1 + 4 = 100), while a word of 5 would make 101 and starts a new line. A
    // word longer than the width stays whole on its own line, since breaks are only made between
    // words.
    QString wrapped;
    qsizetype lineLength = 0;
    for (const QString& word : paragraph.split(u' ')) {
        if (lineLength > 0 && lineLength + 1 + word.size() > kHelpWidth) {
            wrapped += u'\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            wrapped += u' ';
            ++lineLength;
        }
        wrapped += word;
        lineLength += word.size();
    }
    return wrapped;
}

// An option's default is the default of the setting the dialog fills that field from.
struct OptionDefault {
    // Shown as it stands, so it may be more than an option, as in "manipulate 3 --text"; the order
    // of the entries is their order in the help.
    const char* option;
    // Has to name a row of the settings' key table, as HelpText reads the default from there.
    const char* key;
};

QString HelpText() {
    static const OptionDefault kOptionDefaults[] = {
        {"--filter", "FilenameCleanups"},
        {"--options", "SimpleCleanupOptions"},
        {"--search", "SimpleCleanupSearch"},
        {"--replace", "SimpleCleanupReplace"},
        {"--search-chars", "SimpleCleanupSearchChars"},
        {"--replace-chars", "SimpleCleanupReplaceChars"},
        {"--start", "EnumStart"},
        {"--length", "EnumLength"},
        {"--mask", "EnumFileMask"},
        {"--letters", "StartLetter"},
        {"--old", "EndOld"},
        {"--new", "EndNew"},
        {"manipulate 1 and 2 --text", "ManiAdd"},
        {"manipulate 3 --text", "ManiFileMask"},
    };
    QStringList defaults;
    for (const OptionDefault& entry : kOptionDefaults) {
        const SettingsKey* row = FindSettingsKey(QLatin1StringView(entry.key));
        const bool isText = row->text != nullptr;
        // Empty texts are left out, as the end of the paragraph speaks for them; a number is
        // listed even when it is 0.
        if (isText && row->DefaultText().isEmpty())
            continue;
        QString value = isText ? row->DefaultText() : QString::number(row->defaultNumber);
        // The word filter holds characters a shell would take for its own.
        if (row->kind == SettingsKey::Kind::WordList)
            value = u'"' + value + u'"';
        defaults << QLatin1String(entry.option) + u' ' + value;
        // --begin and --end share one setting, so they have no entry in the table. The default one
        // is added after --replace-chars, which puts it ahead of the other enumerate options.
        if (qstrcmp(entry.option, "--replace-chars") == 0)
            defaults << QLatin1String(
                FindSettingsKey(QLatin1StringView("AddBegin"))->defaultNumber ? "--begin" : "--end");
    }
    const QString paragraph = QStringLiteral("Omitted options take the program's defaults: ") +
                              defaults.join(QStringLiteral(", ")) +
                              QStringLiteral("; the other texts are empty.");
    return QString::fromUtf8(kHelpHead) + Wrapped(paragraph) + u'\n' + QString::fromUtf8(kHelpTail);
}

// What one operation accepts after its name.
struct OperationSyntax {
    const char* name;
    int modes;                       // highest mode; 0 when the operation takes none
    std::vector<const char*> values; // options with a value
    std::vector<const char*> flags;  // options without one
};

// Parse admits only what stands here, and later steps look the same names up again by text. A new
// operation also needs a branch in MakeTransform, which takes a name it does not test for as
// manipulate. The table lives until the program ends, so pointers into it stay valid.
const std::vector<OperationSyntax>& Syntaxes() {
    static const std::vector<OperationSyntax> syntaxes = {
        {"cleanup", 0, {"--filter"}, {}},
        {"simple", 0, {"--options", "--search", "--replace", "--search-chars", "--replace-chars"}, {}},
        {"basic", 0, {}, {}},
        {"capitalize", 6, {}, {}},
        {"enumerate", 4, {"--start", "--length", "--mask", "--letters"}, {"--begin", "--end"}},
        {"endings", 5, {"--old", "--new"}, {}},
        {"manipulate", 3, {"--text"}, {}},
    };
    return syntaxes;
}

struct Invocation {
    // What the command line asks for, decided by where each word stands: "-h" as the value of an
    // option is that option's value, not a request for help.
    enum class Request { Run, Help, Version };
    Request request = Request::Run;
    QString operation;
    int mode = 0;
    QHash<QString, QString> values;
    QStringList flags; // in the order given; the last of --begin and --end wins
};

bool Contains(const std::vector<const char*>& names, const QString& name) {
    for (const char* n : names)
        if (name == QLatin1String(n))
            return true;
    return false;
}

// Takes one or two ASCII digits, so the number stays at 99 or less and cannot overflow. "12" goes
// through 1 to 12 and is refused where the highest mode is 6; "03" is taken as 3, and "0" is
// refused.
std::optional<int> ParseMode(const QString& text, int highest) {
    if (text.isEmpty() || text.size() > 2)
        return std::nullopt;
    int mode = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        mode = mode * 10 + (c.unicode() - u'0');
    }
    if (mode < 1 || mode > highest)
        return std::nullopt;
    return mode;
}

// The request a word stands for where an option or a mode may stand, if any.
std::optional<Invocation::Request> RequestOf(const QString& word) {
    if (word == QLatin1String("--help") || word == QLatin1String("-h"))
        return Invocation::Request::Help;
    if (word == QLatin1String("--version"))
        return Invocation::Request::Version;
    return std::nullopt;
}

Invocation Requesting(Invocation::Request request) {
    Invocation invocation;
    invocation.request = request;
    return invocation;
}

// Reads from left to right, and the first word that decides the outcome ends the reading: a
// request for help or the version is returned at once, a word that does not fit gives nothing. So
// "basic --help" asks for help, while "basic x --help" is a usage error.
std::optional<Invocation> Parse(const QStringList& arguments) {
    if (arguments.isEmpty())
        return std::nullopt;
    if (const auto request = RequestOf(arguments[0]))
        return Requesting(*request);
    Invocation invocation;
    invocation.operation = arguments[0];
    const OperationSyntax* syntax = nullptr;
    for (const OperationSyntax& s : Syntaxes())
        if (invocation.operation == QLatin1String(s.name))
            syntax = &s;
    if (!syntax)
        return std::nullopt;
    qsizetype i = 1;
    if (syntax->modes > 0) {
        if (i >= arguments.size())
            return std::nullopt;
        // Tested before ParseMode, which would refuse "--help" as not being a number.
        if (const auto request = RequestOf(arguments[i]))
            return Requesting(*request);
        const auto mode = ParseMode(arguments[i++], syntax->modes);
        if (!mode)
            return std::nullopt;
        invocation.mode = *mode;
    }
    for (; i < arguments.size(); ++i) {
        if (const auto request = RequestOf(arguments[i]))
            return Requesting(*request);
        QString name = arguments[i];
        std::optional<QString> value;
        const qsizetype equals = name.indexOf(u'=');
        // Splits "--start=5" into "--start" and "5" at the first equals sign, so a value may hold
        // further ones. "--start=" gives an empty value that still counts as given.
        if (name.startsWith(QLatin1String("--")) && equals > 2) {
            value = name.mid(equals + 1);
            name.truncate(equals);
        }
        // A flag with a value, such as "--begin=1", fails both this test and the next and ends as
        // a usage error.
        if (Contains(syntax->flags, name) && !value) {
            invocation.flags << name;
        } else if (Contains(syntax->values, name)) {
            // Without an equals sign the next word is the value, whatever it looks like: in "--old
            // --new" the old ending is "--new". Moving i here keeps the loop from reading that
            // word as an option.
            if (!value) {
                if (++i >= arguments.size())
                    return std::nullopt;
                value = arguments[i];
            }
            // Replaces an earlier value, so the last of a repeated option counts.
            invocation.values.insert(name, *value);
        } else {
            return std::nullopt;
        }
    }
    return invocation;
}

// The fallback stands in only for an omitted option; "--filter=" gives an empty text and not the
// default.
QString Value(const Invocation& invocation, const char* name, const QString& fallback) {
    return invocation.values.value(QLatin1String(name), fallback);
}

// The rename tools pass the dialog's checks first; the fields start from the defaults as the
// dialog fills them.
std::optional<RenameToolRequest> CheckTool(const Invocation& invocation, RenameTool tool, int& message) {
    // A settings object of this call's own: it supplies the fallbacks, and whatever
    // AcceptRenameToolFields stores in it is gone on return.
    ProgramSettings settings;
    RenameToolFields fields;
    fields.tool = tool;
    fields.mode = invocation.mode;
    switch (tool) {
    case RenameTool::Enumeration:
        fields.addBegin = settings.AddBegin;
        // Parse lets only --begin and --end through for this operation, so a flag other than
        // --begin means the end. With "--begin --end" the second pass overwrites true with false.
        for (const QString& flag : invocation.flags)
            fields.addBegin = flag == QLatin1String("--begin");
        fields.startNumber = Value(invocation, "--start", QString::number(uint32_t(settings.EnumStart)));
        fields.minimumLength = Value(invocation, "--length", QString::number(uint32_t(settings.EnumLength)));
        fields.letters = Value(invocation, "--letters", settings.StartLetter);
        fields.text = Value(invocation, "--mask", settings.EnumFileMask);
        break;
    case RenameTool::FileEndings:
        // The old ending travels in the field that holds the start letters of an enumeration, as
        // the dialog has one edit for both.
        fields.letters = Value(invocation, "--old", settings.EndOld);
        fields.newEnding = Value(invocation, "--new", settings.EndNew);
        break;
    case RenameTool::Manipulation:
        // One option serves all modes, but its default depends on the mode: the mask setting for a
        // rebuild, the text to add for prefix and suffix.
        fields.text =
            Value(invocation, "--text",
                  ManipulationMode(invocation.mode) == ManipulationMode::ByMask ? settings.ManiFileMask
                                                                                : settings.ManiAdd);
        break;
    case RenameTool::Capitalization:
    case RenameTool::None:
        break;
    }
    const RenameToolsOkay okay = AcceptRenameToolFields(fields, settings);
    if (okay.outcome != RenameToolsOkay::Outcome::Confirmed) {
        // Set only on a refusal: the string number that main loads and prints.
        message = okay.message;
        return std::nullopt;
    }
    return okay.request;
}

// The cleanup operations take their options without a check and cannot be refused; the others go
// through CheckTool, the only source of an empty result. The options are read once here, and the
// finished transformation is then called for each line.
std::optional<CLineFilter::Transform> MakeTransform(const Invocation& invocation, int& message) {
    const ProgramSettings defaults;
    const QString& operation = invocation.operation;
    if (operation == QLatin1String("cleanup"))
        return CLineFilter::Transform(
            [cleanup = CCleanupTransform(Value(invocation, "--filter", defaults.FilenameCleanups))](
                const QString& line, int64_t) { return cleanup.Apply(line); });
    if (operation == QLatin1String("simple")) {
        // The default is turned into text so that it goes through ConvertNumber just as a given
        // number does. By the help's list, 19 is 1 + 2 + 16: dots, underscores, and search and
        // replace.
        const QString options =
            Value(invocation, "--options", QString::number(defaults.SimpleCleanupOptions));
        return CLineFilter::Transform(
            [simple = CSimpleCleanupTransform(
                 ConvertNumber(options), Value(invocation, "--search", defaults.SimpleCleanupSearch),
                 Value(invocation, "--replace", defaults.SimpleCleanupReplace),
                 Value(invocation, "--search-chars", defaults.SimpleCleanupSearchChars),
                 Value(invocation, "--replace-chars", defaults.SimpleCleanupReplaceChars))](
                const QString& line, int64_t) { return simple.Apply(line); });
    }
    if (operation == QLatin1String("basic"))
        return CLineFilter::Transform([](const QString& line, int64_t) { return BasicSimpleCleanup(line); });

    // The last branch needs no test: Parse has refused names outside Syntaxes(), and the cleanup
    // operations have returned above.
    const RenameTool tool = operation == QLatin1String("capitalize")  ? RenameTool::Capitalization
                            : operation == QLatin1String("enumerate") ? RenameTool::Enumeration
                            : operation == QLatin1String("endings")   ? RenameTool::FileEndings
                                                                      : RenameTool::Manipulation;
    const auto request = CheckTool(invocation, tool, message);
    if (!request)
        return std::nullopt;
    return CLineFilter::Transform(RenameToolNameRule(*request));
}

} // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromUtf8(argv[i]);
    const auto invocation = Parse(arguments);
    if (!invocation) {
        std::fputs(kUsage, stderr);
        return kUsageStatus;
    }
    if (invocation->request == Invocation::Request::Help) {
        std::fputs(HelpText().toUtf8().constData(), stdout);
        return 0;
    }
    if (invocation->request == Invocation::Request::Version) {
        std::fputs("kestrand-names " KESTRAND_VERSION "\n", stdout);
        return 0;
    }
    int message = 0;
    const auto transform = MakeTransform(*invocation, message);
    // Decided before any input is read, so a refusal leaves standard output empty. CheckTool has
    // set message whenever the transformation is missing.
    if (!transform) {
        const QByteArray text = CStringTable::Load(message).toUtf8();
        std::fprintf(stderr, "%s\n", text.constData());
        return kUsageStatus;
    }
    CLineFilter filter(*transform);
    // Run gives back an errno, which strerror turns into text. Output from before the failure may
    // already have been written.
    if (const int error = filter.Run(STDIN_FILENO, STDOUT_FILENO)) {
        std::fprintf(stderr, "kestrand-names: %s\n", std::strerror(error));
        return kIoStatus;
    }
    return 0;
}
