// Apply of 100,000 renames (every name changed, pane rebuild included) against a bare loop of
// renameat2 over the same files, and against perl rename(1).
#include "BenchSupport.h"

#include "core/model/CApplyRenames.h"
#include "core/model/CCommandLock.h"
#include "core/model/CFolderLoader.h"
#include "core/model/CListHost.h"
#include "core/model/CMemoryPane.h"
#include "core/model/CRenameModel.h"

#include <QCoreApplication>
#include <algorithm>
#include <sys/syscall.h>

#ifndef RENAME_NOREPLACE
// Fallback for C library headers that lack the flag. With it the kernel refuses a rename onto an
// existing name instead of replacing that file.
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace {

// Renames every file of the tree from prefix + name to newPrefix + name; milliseconds.
double BareLoop(const CBenchTree& tree, const std::string& prefix, const std::string& newPrefix) {
    // All paths are built before the clock starts, so the loop below is timed for the system calls
    // and not for joining strings.
    std::vector<std::string> from, to;
    for (int d = 0; d < tree.folders; ++d) {
        const std::string folder = tree.Folder(d) + '/';
        for (int f = 0; f < tree.filesPerFolder; ++f) {
            // File numbers run on across folders: with 100 files per folder, file 5 of folder 2 is
            // number 205, named f000205.
            const std::string name = CBenchTree::Name(d * tree.filesPerFolder + f);
            from.push_back(folder + prefix + name);
            to.push_back(folder + newPrefix + name);
        }
    }
    QElapsedTimer timer;
    timer.start();
    for (size_t i = 0; i < from.size(); ++i)
        if (syscall(SYS_renameat2, AT_FDCWD, from[i].c_str(), AT_FDCWD, to[i].c_str(), RENAME_NOREPLACE) != 0)
            std::perror(from[i].c_str());
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

// Every round takes the files from f* to r_f*, back to f*, on to p_f* and back again. Each step
// relies on the names the step before left behind, so none can be dropped or moved alone.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int folders = 1000, perFolder = 100, rounds = 3;
    CBenchTree tree(folders, perFolder);
    const int total = folders * perFolder;

    CBenchPlatform bench;

    // The list of paths perl rename reads, made once.
    const std::string list = tree.root + ".list";
    {
        // The list lies beside the tree, not in it, so the scan does not meet it and removing the
        // tree does not delete it. Each path ends with a zero byte, which is what the -0 option of
        // rename expects.
        FILE* out = std::fopen(list.c_str(), "w");
        for (int d = 0; d < folders; ++d)
            for (int f = 0; f < perFolder; ++f)
                std::fprintf(out, "%s/%s%c", tree.Folder(d).c_str(),
                             CBenchTree::Name(d * perFolder + f).c_str(), 0);
        std::fclose(out);
    }
    // The pattern is anchored at the end of the path, so only the file name gains the prefix:
    // /f000205 becomes /p_f000205.
    const std::string perl = "rename -0 's{/(f[0-9]+)$}{/p_$1}' < '" + list + "'";

    double bestApply = 1e9, bestBare = 1e9, bestPerl = 1e9;
    bool allRenamed = true;
    for (int round = 0; round < rounds; ++round) {
        {
            // Names f* -> r_f*
            CMemoryPane oldPane, left, right;
            // A new model each round makes Apply start from a list just read from disk; loading it
            // and building the text stay outside the timer.
            CRenameModel model(oldPane, left, right);
            CQuietHost host;
            CCommandLock lock;
            CFolderLoader loader(model, host, bench.platform, bench.settings, lock);
            CApplyRenames apply(model, host, bench.platform, lock);
            loader.SetCurrentFolder(QString::fromStdString(tree.root));
            loader.Refresh();
            QString text;
            // Line i of the text must be the new name of entry i, so the entries are walked in
            // their order and the separator goes before each one but the first.
            for (size_t i = 0; i < model.Entries().size(); ++i)
                text += (i ? QStringLiteral("\r\nr_") : QStringLiteral("r_")) + model.Entries()[i]->name;
            model.ActivePane().SetText(text);
            QElapsedTimer timer;
            timer.start();
            apply.Apply();
            bestApply = std::min(bestApply, timer.nsecsElapsed() / 1e6);
            // Checks the count and the last line of the rebuilt old-names pane. A failed round
            // stays recorded, since the earlier result is part of the condition.
            allRenamed = allRenamed && model.Entries().size() == size_t(total) &&
                         oldPane.Line(total - 1).startsWith(QLatin1String("r_"));
        }
        // r_f* -> f*
        bestBare = std::min(bestBare, BareLoop(tree, "r_", ""));
        // f* -> p_f*, then back untimed.
        bestPerl = std::min(bestPerl, TimeCommand(perl));
        // Restores the names for the next round; the returned time is dropped.
        BareLoop(tree, "p_", "");
    }
    std::remove(list.c_str());
    std::printf("renames per run: %d (%d folders)\n", total, folders);
    std::printf("bare renameat2 loop : %8.1f ms\n", bestBare);
    std::printf("Apply               : %8.1f ms  ratio %.2f\n", bestApply, bestApply / bestBare);
    std::printf("perl rename         : %8.1f ms  ratio %.2f\n", bestPerl, bestPerl / bestBare);
    // The exit code reflects only the check of the renames, never the speed.
    return allRenamed ? 0 : 1;
}
