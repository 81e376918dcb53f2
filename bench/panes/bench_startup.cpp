// Start-up with a large last folder: the main window built, the folder listed and the window
// shown, against `find DIR -type f | wc -l` over the same tree in the same run; the resident
// memory of the whole process per name; whether the progress display came up.
//   QT_QPA_PLATFORM=offscreen bench_startup [files, default 1000000]

#include "../model/BenchSupport.h"
#include "core/model/CRenameModel.h"
#include "gui/app/CKestrandDlg.h"
#include "gui/platform/FixedPitchFont.h"

#include <QApplication>
#include <QFile>
#include <QProgressDialog>
#include <QTest>

namespace {

qint64 PeakKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

// Notes whether a progress display was shown.
class CProgressWatch : public QObject {
public:
    bool seen = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<QProgressDialog*>(watched))
            seen = true;
        return false;
    }
};

constexpr int kFilesPerFolder = 10000;

} // namespace

int main(int argc, char** argv) {
    const int files = argc > 1 ? atoi(argv[1]) : 1000000;
    std::printf("making %d files...\n", files);
    std::fflush(stdout);
    CBenchTree tree(std::max(1, files / kFilesPerFolder), std::min(files, kFilesPerFolder));
    const std::string find = "find '" + tree.root + "' -type f | wc -l > /dev/null";
    TimeCommand(find);
    const double findMs = TimeCommand(find);

    QElapsedTimer timer;
    timer.start();
    QApplication app(argc, argv);
    CProgressWatch watch;
    app.installEventFilter(&watch);
    CBenchPlatform bench;
    bench.settings.LastDir = QString::fromStdString(tree.root);
    int listed = 0;
    double shownMs = 0;
    {
        CKestrandDlg dialog(bench.settings, bench.platform, FixedPitchFont(10));
        dialog.OnInitDialog();
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            std::printf("window not exposed\n");
        QApplication::processEvents();
        shownMs = timer.nsecsElapsed() / 1e6;
        listed = int(dialog.Model().Entries().size());
    }
    const qint64 peak = PeakKb();
    std::printf("%d files listed: window shown after %.0f ms, find | wc -l %.0f ms, ratio %.2f\n", listed,
                shownMs, findMs, shownMs / findMs);
    std::printf("peak resident memory of the process: %.0f MB, %.0f bytes per name; progress shown: %s\n",
                peak / 1024.0, peak * 1024.0 / std::max(1, listed), watch.seen ? "yes" : "no");
    return 0;
}
