// ScanFolder over 100,000 files in 1,000 folders against find(1) on the same tree. The scan
// lists every folder in natural order and records each folder's and file's identity; find
// sorts nothing and stats nothing.
#include "BenchSupport.h"

#include "core/model/CCommandLock.h"
#include "core/model/CFolderLoader.h"
#include "core/model/CListHost.h"
#include "core/model/CMemoryPane.h"
#include "core/model/CRenameModel.h"

#include <QCoreApplication>
#include <algorithm>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int folders = 1000, perFolder = 100, rounds = 5;
    CBenchTree tree(folders, perFolder);
    // The time taken for this includes starting the shell and both programs; counting the lines
    // makes find write out each path.
    const std::string find = "find '" + tree.root + "' -type f | wc -l > /dev/null";
    TimeCommand(find); // warm the caches

    CBenchPlatform bench;

    // The smallest time of the rounds is kept, so each start value only has to be larger than a
    // real measurement.
    double bestFind = 1e9, bestScan = 1e9, bestRefresh = 1e9;
    size_t listed = 0;
    for (int round = 0; round < rounds; ++round) {
        bestFind = std::min(bestFind, TimeCommand(find));
        {
            // Every measurement gets its own empty model, so no entries of an earlier scan are
            // replaced or freed while the clock runs.
            CMemoryPane oldPane, left, right;
            CRenameModel model(oldPane, left, right);
            CQuietHost host;
            CCommandLock lock;
            CFolderLoader loader(model, host, bench.platform, bench.settings, lock);
            QElapsedTimer timer;
            timer.start();
            // The files lie one folder below the root, which the folder depth of 1 in the bench
            // settings covers.
            loader.ScanFolder(QString::fromStdString(tree.root), 0);
            bestScan = std::min(bestScan, timer.nsecsElapsed() / 1e6);
            listed = model.Entries().size();
        }
        {
            CMemoryPane oldPane, left, right;
            CRenameModel model(oldPane, left, right);
            CQuietHost host;
            CCommandLock lock;
            CFolderLoader loader(model, host, bench.platform, bench.settings, lock);
            // Set before the timer starts, so that only Refresh itself is measured.
            loader.SetCurrentFolder(QString::fromStdString(tree.root));
            QElapsedTimer timer;
            timer.start();
            loader.Refresh();
            bestRefresh = std::min(bestRefresh, timer.nsecsElapsed() / 1e6);
        }
    }
    std::printf("files listed: %zu of %d\n", listed, folders * perFolder);
    std::printf("find -type f | wc -l : %8.1f ms\n", bestFind);
    std::printf("ScanFolder           : %8.1f ms  ratio %.2f\n", bestScan, bestScan / bestFind);
    std::printf("Refresh (with panes) : %8.1f ms  ratio %.2f\n", bestRefresh, bestRefresh / bestFind);
    // The count comes from the ScanFolder run of the last round; anything other than 100,000
    // entries makes the program fail, whatever the times were.
    return listed == size_t(folders * perFolder) ? 0 : 1;
}
