// Apply over 10,000 files while the file system and other programs work against it, with the
// races injected at random (a fixed seed, so that a failure can be replayed): folders without the
// no-replace flag, some without links either; another program saving over an old name right
// after the link that gives a file its new name, or onto the new name right after it was
// reserved; files saved anew between the scan and Apply; folders swapped for links to other
// folders; files listed twice. Nothing may be lost, doubled or renamed that was not asked for.
#include "FileFixture.h"

#include "core/model/CSafeRename.h"
#include "core/model/RDragDropFiles.h"
#include "support/FileContent.h"

#include <QDir>
#include <QHash>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Answer = CUserPrompts::Answer;
using Call = CFaultyFileSystem::Call;

// What the file system of a folder offers.
enum class Kind { Full, NoReplaceFlagMissing, LinksMissing };

} // namespace

class TestRenameRaces : public QObject {
    Q_OBJECT

private slots:
    void tenThousandFilesWithRacesInjected() {
        const quint32 seed = 20261224;
        QRandomGenerator random(seed);
        const auto chance = [&](int percent) { return int(random.bounded(100)) < percent; };
        const int folders = 2500, perFolder = 4;
        CFileFixture f;
        std::vector<Kind> kinds(folders);
        for (int d = 0; d < folders; ++d) {
            for (int i = 0; i < perFolder; ++i)
                f.tree.AddFile(QStringLiteral("t/d%1/f%2").arg(d).arg(i));
            kinds[size_t(d)] = Kind(random.bounded(3));
        }
        f.List(QStringLiteral("t"), 1);
        const auto& list = f.model.Entries();
        QCOMPARE(list.size(), size_t(folders * perFolder));

        // Some files listed a second time.
        QList<QByteArray> again;
        for (const auto& entry : list)
            if (chance(2))
                again << entry->nativePath;
        RDragDropFiles drop(again);
        f.loader.DropFiles(drop);

        // What each entry was listed for, by content (each file's content is its first path).
        std::vector<QByteArray> listedContent;
        QStringList listedNames;
        QHash<QByteArray, std::vector<size_t>> entriesOf;
        for (size_t i = 0; i < list.size(); ++i) {
            listedContent.push_back(ReadFile(list[i]->path));
            listedNames << list[i]->name;
            entriesOf[listedContent.back()].push_back(i);
        }

        // New names: some take a name a later file still holds (refused), some the name of a
        // file renamed just before (a chain), the rest a free one.
        QStringList lines;
        for (size_t i = 0; i < list.size(); ++i) {
            const QString name = list[i]->name;
            if (i >= size_t(folders * perFolder)) {
                lines << "dup-" + name;
                continue;
            }
            const int index = name.mid(1).toInt();
            switch (random.bounded(4)) {
            case 0:
                lines << (index + 1 < perFolder ? QStringLiteral("f%1").arg(index + 1) : "g" + name);
                break;
            case 1:
                lines << (index > 0 ? QStringLiteral("f%1").arg(index - 1) : "g" + name);
                break;
            default:
                lines << "g" + name;
                break;
            }
        }
        f.SetNewNames(lines);

        // Between the scan and Apply: files saved anew under their names, folders swapped for
        // links to folders holding files of the same names.
        int saves = 0;
        QHash<QByteArray, QString> savedAt;   // content -> relative path where it was put
        QHash<QString, QByteArray> savedHere; // the other way round
        const auto save = [&](const QString& relative) {
            const QByteArray content = "save " + QByteArray::number(++saves);
            f.tree.AddFile(QStringLiteral("saving"), content);
            const QByteArray target = Native(f.tree.Path(relative));
            // Removed first, then renamed into place: the same as a rename over it for the
            // program under test, which sees neither step alone, and without the flush to disk
            // that ext4 makes for a file renamed over another.
            std::remove(target.constData());
            if (std::rename(Native(f.tree.Path("saving")).constData(), target.constData()) != 0)
                return;
            // A save over an earlier save replaces it, as it would for any program.
            savedAt.remove(savedHere.value(relative));
            savedAt.insert(content, relative);
            savedHere.insert(relative, content);
        };
        QSet<QString> swapped;
        for (int d = 0; d < folders; ++d) {
            const QString folder = QStringLiteral("t/d%1").arg(d);
            if (chance(1)) {
                swapped.insert(folder);
                for (int i = 0; i < perFolder; ++i)
                    f.tree.AddFile(QStringLiteral("victims/d%1/f%2").arg(d).arg(i));
                QDir().mkpath(f.tree.Path("moved"));
                QVERIFY(QDir().rename(f.tree.Path(folder), f.tree.Path(QStringLiteral("moved/d%1").arg(d))));
                QCOMPARE(symlink(Native(f.tree.Path(QStringLiteral("victims/d%1").arg(d))).constData(),
                                 Native(f.tree.Path(folder)).constData()),
                         0);
                continue;
            }
            for (int i = 0; i < perFolder; ++i)
                if (chance(3))
                    save(QStringLiteral("%1/f%2").arg(folder).arg(i));
        }
        const int savedBeforeApply = saves;
        // Files the renames must not reach: the victims' and those of the swapped folders.
        QMap<QString, QByteArray> victims = f.tree.Snapshot();
        victims.removeIf([](const auto& item) {
            return !item.key().startsWith(QLatin1String("victims/")) &&
                   !item.key().startsWith(QLatin1String("moved/"));
        });

        // During Apply: the file systems' gaps, and another program in them.
        const QByteArray root = Native(f.tree.Path()) + '/';
        const auto kindOf = [&](const QByteArray& path) {
            const qsizetype start = path.indexOf("/t/d");
            return start < 0 ? Kind::Full : kinds[size_t(path.mid(start + 4).split('/')[0].toInt())];
        };
        std::function<void()> pending;
        int savedAfterLink = 0, takenReservations = 0;
        f.files.hook = [&](Call call, const QByteArray& path, const QByteArray& target) {
            if (pending) {
                const std::function<void()> run = std::move(pending);
                pending = nullptr;
                run();
            }
            const Kind kind = kindOf(path);
            const bool ownName = path.contains("/.kestrand-") || target.contains("/.kestrand-");
            switch (call) {
            case Call::Rename:
                return kind == Kind::Full ? 0 : EINVAL;
            case Call::Link:
                if (kind == Kind::LinksMissing)
                    return EPERM;
                if (!ownName && chance(10)) {
                    // An editor saves over the old name just after the link.
                    pending = [&, path, target] {
                        struct stat from {
                        }, to{};
                        if (lstat(path.constData(), &from) != 0 || lstat(target.constData(), &to) != 0 ||
                            from.st_ino != to.st_ino)
                            return;
                        ++savedAfterLink;
                        save(QString::fromUtf8(path.mid(root.size())));
                    };
                }
                return 0;
            case Call::Create:
                if (!ownName && chance(10)) {
                    // Another program renames its file onto the name just reserved.
                    pending = [&, path] {
                        struct stat reserved {};
                        if (lstat(path.constData(), &reserved) != 0 || reserved.st_size != 0)
                            return;
                        ++takenReservations;
                        save(QString::fromUtf8(path.mid(root.size())));
                    };
                }
                return 0;
            default:
                return 0;
            }
        };
        for (size_t i = 0; i < 2 * list.size(); ++i)
            f.prompts.Answer(Answer::Ignore);
        f.apply.Apply();
        f.files.hook = nullptr;

        // Nothing lost, nothing doubled: every file on disk is one that was there or was saved,
        // each once; what was saved is where it was saved.
        const QMap<QString, QByteArray> disk = f.tree.Snapshot();
        QHash<QByteArray, QString> where;
        for (auto it = disk.cbegin(); it != disk.cend(); ++it) {
            QVERIFY2(!where.contains(it.value()), it.value().constData());
            where.insert(it.value(), it.key());
            QVERIFY2(!it.key().contains(QLatin1String(".kestrand-")), qPrintable(it.key()));
        }
        for (auto it = savedAt.cbegin(); it != savedAt.cend(); ++it)
            QCOMPARE(where.value(it.key()), it.value());
        for (auto it = victims.cbegin(); it != victims.cend(); ++it)
            QCOMPARE(disk.value(it.key()), it.value());
        int originals = 0;
        for (int d = 0; d < folders; ++d)
            for (int i = 0; i < perFolder; ++i) {
                const QByteArray content = QStringLiteral("t/d%1/f%2").arg(d).arg(i).toUtf8();
                if (where.contains(content))
                    ++originals;
                else
                    QVERIFY2(savedAt.values().contains(QString::fromUtf8(content)), content.constData());
            }

        // Every entry checked against the disk: it names the file it was listed for, under the
        // name its line gave it where the rename went through; or its file was never renamed by
        // it (saved over before Apply, in a swapped folder, or renamed by a later entry for the
        // same file).
        const auto entryAt = [&](const QByteArray& content, const QString& relative) {
            for (size_t i : entriesOf.value(content))
                if (list[i]->path == f.tree.Path(relative))
                    return true;
            return false;
        };
        int renamed = 0, kept = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            const CRenameFile& entry = *list[i];
            const QString relative = entry.path.mid(f.tree.Path().size() + 1);
            const QString location = where.value(listedContent[i]);
            if (entry.name != listedNames[int(i)]) {
                // Renamed: under its line's name, and its file is there.
                QCOMPARE(entry.name, lines[int(i)]);
                QCOMPARE(location, relative);
                ++renamed;
                continue;
            }
            ++kept;
            if (swapped.contains(relative.section('/', 0, 1))) {
                QCOMPARE(ReadFile(entry.path), disk.value("victims/" + relative.mid(2)));
                continue;
            }
            // Not renamed, and not where its file is: that file was saved over before Apply, or
            // another entry for the same file renamed it.
            if (location != relative)
                QVERIFY2(location.isEmpty() || entryAt(listedContent[i], location), qPrintable(relative));
        }
        // No file moved but under the name an entry of its own asked for.
        for (auto it = where.cbegin(); it != where.cend(); ++it) {
            if (!it.key().startsWith("t/") || it.value() == QString::fromUtf8(it.key()) ||
                it.value().startsWith(QLatin1String("moved/")))
                continue;
            QVERIFY2(entryAt(it.key(), it.value()), it.key().constData());
        }
        QVERIFY(f.files.MostOpenDescriptors() <= 8);
        QCOMPARE(f.files.OpenDescriptors(), size_t(0));

        QMap<QString, int> boxes;
        const QStringList reasons{
            QStringLiteral("already exists"), QStringLiteral("was not found"),
            QStringLiteral("is no longer the file that was listed"),
            QStringLiteral("is no longer the folder that was listed"),
            QStringLiteral("was replaced by another program while it was being renamed")};
        for (const QString& text : f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore)) {
            const auto reason = std::find_if(reasons.begin(), reasons.end(),
                                             [&](const QString& r) { return text.contains(r); });
            ++boxes[reason == reasons.end() ? text : *reason];
        }
        qInfo(
            "seed %u: %zu entries (%lld listed twice) in %d folders (%lld swapped for links); %d files saved "
            "over before Apply, %d right after a link, %d onto a reserved name",
            seed, list.size(), qlonglong(again.size()), folders, qlonglong(swapped.size()), savedBeforeApply,
            savedAfterLink, takenReservations);
        qInfo("%d entries renamed, %d kept their names; %d original files and %lld saved files on disk, none "
              "twice, none lost; at most %zu folders open at once",
              renamed, kept, originals, qlonglong(savedAt.size()), f.files.MostOpenDescriptors());
        for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
            qInfo("%6d boxes: ... %s", it.value(), qPrintable(it.key()));
    }
};

QTEST_GUILESS_MAIN(TestRenameRaces)
#include "test_rename_races.moc"
