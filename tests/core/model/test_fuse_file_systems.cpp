// Apply on FUSE file systems mounted from images in the test's own folder: ntfs-3g refuses the
// no-replace flag but has hard links; exfat-fuse has neither, ignores letter case and makes up
// inode numbers per spelling of a name. Skipped where FUSE cannot be used (not root, no
// /dev/fuse, the tools not installed, no loop device).
#include "FileFixture.h"

#include "core/model/CSafeRename.h"
#include "core/model/RDragDropFiles.h"
#include "core/model/RenameErrorText.h"
#include "core/platform/CStringTable.h"
#include "core/platform/StringIds.h"
#include "support/FileContent.h"

#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cstdio>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Answer = CUserPrompts::Answer;

// An image of a FUSE file system, made and mounted below a folder; unmounted when done.
class CMountedImage {
public:
    CMountedImage(const QString& kind, const QString& folder) : kind(kind), mountPoint(folder + "/mnt") {
        const QString image = imageFolder.filePath(QStringLiteral("image"));
        if (getuid() != 0 || access("/dev/fuse", R_OK | W_OK) != 0) {
            problem = QStringLiteral("FUSE needs root and /dev/fuse here");
            return;
        }
        const bool ntfs = kind == QLatin1String("ntfs-3g");
        const QString make = ntfs ? QStringLiteral("mkntfs") : QStringLiteral("mkfs.exfat");
        const QString mount = ntfs ? QStringLiteral("ntfs-3g") : QStringLiteral("mount.exfat-fuse");
        if (Find(make).isEmpty() || Find(mount).isEmpty()) {
            problem = make + " or " + mount + " is not installed (scripts/setup.sh installs them)";
            return;
        }
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(kImageSize)) {
            problem = QStringLiteral("no room for the image");
            return;
        }
        file.close();
        QDir().mkpath(mountPoint);
        if (!Run(make, ntfs ? QStringList{"-F", "-f", "-q", image} : QStringList{image}))
            return;
        QString device = image;
        if (!ntfs) {
            // exfat-fuse mounts block devices only.
            QProcess losetup;
            losetup.start(QStringLiteral("losetup"), {"--find", "--show", image});
            if (!losetup.waitForFinished() || losetup.exitCode() != 0) {
                problem =
                    "no loop device: " + QString::fromLocal8Bit(losetup.readAllStandardError()).trimmed();
                return;
            }
            loopDevice = QString::fromLocal8Bit(losetup.readAllStandardOutput()).trimmed();
            device = loopDevice;
        }
        mounted = Run(mount, {device, mountPoint});
    }
    ~CMountedImage() {
        if (mounted)
            Run(QStringLiteral("umount"), {mountPoint});
        if (!loopDevice.isEmpty())
            Run(QStringLiteral("losetup"), {"-d", loopDevice});
    }
    CMountedImage(const CMountedImage&) = delete;
    CMountedImage& operator=(const CMountedImage&) = delete;

    bool IsMounted() const { return mounted; }
    QString Problem() const { return kind + ": " + problem; }

private:
    static constexpr qint64 kImageSize = 64 * 1024 * 1024;

    static QString Find(const QString& program) {
        return QStandardPaths::findExecutable(program, {"/usr/sbin", "/sbin", "/usr/bin", "/bin"});
    }
    bool Run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(Find(program).isEmpty() ? program : Find(program), arguments);
        if (process.waitForFinished() && process.exitStatus() == QProcess::NormalExit &&
            process.exitCode() == 0)
            return true;
        problem = program + " failed: " + QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return false;
    }

    // Beside the tree the test renames in, so that the image is not among its files.
    QTemporaryDir imageFolder;
    QString kind;
    QString mountPoint;
    QString loopDevice;
    QString problem;
    bool mounted = false;
};

} // namespace

class TestFuseFileSystems : public QObject {
    Q_OBJECT

    static void AddKinds() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("ntfs-3g") << "ntfs-3g";
        QTest::newRow("exfat-fuse") << "exfat-fuse";
    }

private slots:
    void renamesWithoutTheNoReplaceFlag_data() { AddKinds(); }
    void renamesWithoutTheNoReplaceFlag() {
        QFETCH(QString, kind);
        CFileFixture f;
        CMountedImage image(kind, f.tree.Path());
        if (!image.IsMounted())
            QSKIP(qPrintable(image.Problem()));
        for (const char* name : {"a", "b", "c", "photo.jpg", "taken"})
            f.tree.AddFile("mnt/" + QString::fromLatin1(name));
        const QList<QByteArray> before = f.tree.Contents();
        f.List(QStringLiteral("mnt"), 0);
        QCOMPARE(f.Names(), (QStringList{"a", "b", "c", "photo.jpg", "taken"}));
        // A swap, a change of letter case alone, and a name that is taken.
        f.SetNewNames({"b", "a2", "c2", "Photo.JPG", "c2"});
        f.prompts.Answer(Answer::Ignore);
        f.prompts.Answer(Answer::Ignore);
        f.apply.Apply();
        QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore),
                 (QStringList{"Error on renaming file\n\n" +
                                  RenameErrorText(EEXIST, f.tree.Path("mnt/a"), QStringLiteral("b")) +
                                  "\n\nDo you wish to abort, retry or ignore this operation?",
                              "Error on renaming file\n\n" +
                                  RenameErrorText(EEXIST, f.tree.Path("mnt/taken"), QStringLiteral("c2")) +
                                  "\n\nDo you wish to abort, retry or ignore this operation?"}));
        QCOMPARE(f.DiskNames("mnt"), (QStringList{"Photo.JPG", "a", "a2", "c2", "taken"}));
        QCOMPARE(ReadFile(f.tree.Path("mnt/Photo.JPG")), QByteArray("mnt/photo.jpg"));
        QCOMPARE(ReadFile(f.tree.Path("mnt/a2")), QByteArray("mnt/b"));
        QCOMPARE(f.tree.Contents(), before);
    }

    void entryRenamesOnlyTheFileItWasListedFor_data() { AddKinds(); }
    void entryRenamesOnlyTheFileItWasListedFor() {
        QFETCH(QString, kind);
        CFileFixture f;
        CMountedImage image(kind, f.tree.Path());
        if (!image.IsMounted())
            QSKIP(qPrintable(image.Problem()));
        for (const char* name : {"a", "b", "c", "d"})
            f.tree.AddFile("mnt/" + QString::fromLatin1(name));
        const auto path = [&](const char* name) {
            return Native(f.tree.Path("mnt/" + QString::fromLatin1(name)));
        };
        RDragDropFiles drop({path("a"), path("b"), path("a"), path("c")});
        f.loader.DropFiles(drop);
        f.settings.FolderDepth = 0;
        RDragDropFiles folder({Native(f.tree.Path("mnt"))});
        f.loader.DropFiles(folder);
        QCOMPARE(f.Names(), (QStringList{"a", "b", "a", "c", "a", "b", "c", "d"}));
        // c is saved anew by an editor after it was listed; nobody touches d.
        f.tree.AddFile(QStringLiteral("mnt/saving"), "saved by an editor");
        QCOMPARE(std::rename(Native(f.tree.Path("mnt/saving")).constData(), path("c").constData()), 0);
        f.SetNewNames({"x", "a", "y", "z", "a", "b", "c", "w"});
        for (int i = 0; i < 3; ++i)
            f.prompts.Answer(Answer::Ignore);
        f.apply.Apply();
        const auto box = [&](const char* name, const char* newName) {
            return "Error on renaming file\n\n" +
                   RenameErrorText(CSafeRename::kNotListedFile,
                                   f.tree.Path("mnt/" + QString::fromLatin1(name)),
                                   QString::fromLatin1(newName)) +
                   "\n\nDo you wish to abort, retry or ignore this operation?";
        };
        // The second a now names b's file; the c listed by the folder drop is the editor's, as
        // is the one dropped alone.
        QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore),
                 (QStringList{box("a", "y"), box("c", "z")}));
        QCOMPARE(f.tree.Snapshot(), (QMap<QString, QByteArray>{{"mnt/x", "mnt/a"},
                                                               {"mnt/a", "mnt/b"},
                                                               {"mnt/c", "saved by an editor"},
                                                               {"mnt/w", "mnt/d"}}));
        QCOMPARE(f.prompts.Unused(), size_t(1));
    }

    void anotherProgramSavingMeanwhileLosesNothing() {
        // Another program keeps saving files under the names being renamed, the way an editor
        // saves: a new file renamed over the old name. Whatever the timing, every file it saved
        // last under a name is still there, and so is every file that was listed.
        CFileFixture f;
        CMountedImage image(QStringLiteral("ntfs-3g"), f.tree.Path());
        if (!image.IsMounted())
            QSKIP(qPrintable(image.Problem()));
        constexpr int count = 3000;
        QStringList lines;
        for (int i = 0; i < count; ++i) {
            f.tree.AddFile(QStringLiteral("mnt/f%1").arg(i));
            lines << QStringLiteral("g%1").arg(i);
        }
        f.List(QStringLiteral("mnt"), 0);
        QCOMPARE(f.model.Entries().size(), size_t(count));
        f.SetNewNames(lines);
        for (int i = 0; i < count; ++i)
            f.prompts.Answer(Answer::Ignore);
        // The other program is a process of its own, as it would be; what it saved last under
        // each name, and when to stop, are in memory both share.
        struct CShared {
            std::atomic<int> done;
            std::atomic<int> lastSave[count];
        };
        void* memory =
            mmap(nullptr, sizeof(CShared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        QVERIFY(memory != MAP_FAILED);
        const auto unmap = qScopeGuard([&] { munmap(memory, sizeof(CShared)); });
        CShared& shared = *new (memory) CShared;
        shared.done = 0;
        for (std::atomic<int>& save : shared.lastSave)
            save = -1;
        const QByteArray folder = Native(f.tree.Path("mnt"));
        const pid_t editor = fork();
        QVERIFY(editor >= 0);
        if (editor == 0) {
            unsigned seed = 12345;
            for (int save = 0; !shared.done; ++save) {
                seed = seed * 1103515245u + 12345u;
                const int which = int((seed >> 8) % unsigned(count));
                const QByteArray temporary = folder + "/saving";
                FILE* file = std::fopen(temporary.constData(), "w");
                if (!file)
                    continue;
                std::fprintf(file, "save %d", save);
                std::fclose(file);
                if (std::rename(temporary.constData(),
                                (folder + "/f" + QByteArray::number(which)).constData()) == 0)
                    shared.lastSave[which] = save;
            }
            _exit(0);
        }
        f.apply.Apply();
        shared.done = 1;
        int status = 0;
        QCOMPARE(waitpid(editor, &status, 0), editor);
        std::vector<int> lastSave(count);
        for (int i = 0; i < count; ++i)
            lastSave[size_t(i)] = shared.lastSave[i];
        const QMap<QString, QByteArray> disk = f.tree.Snapshot();
        QSet<QByteArray> contents;
        for (const QByteArray& content : disk)
            contents.insert(content);
        QCOMPARE(contents.size(), disk.size()); // nothing is there twice
        int saves = 0;
        for (int i = 0; i < count; ++i) {
            if (lastSave[size_t(i)] >= 0) {
                ++saves;
                QVERIFY2(contents.contains("save " + QByteArray::number(lastSave[size_t(i)])),
                         qPrintable(QString::number(i)));
            }
            // A listed file is gone only where the editor saved over it before its rename.
            const QByteArray listed = "mnt/f" + QByteArray::number(i);
            QVERIFY2(contents.contains(listed) || lastSave[size_t(i)] >= 0, listed.constData());
        }
        qInfo("%d names saved over while %d files were renamed; %lld files on disk", saves, count,
              qlonglong(disk.size()));
    }
};

QTEST_GUILESS_MAIN(TestFuseFileSystems)
#include "test_fuse_file_systems.moc"
