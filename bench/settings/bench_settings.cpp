// LoadSettings and SaveSettings against the bare file operations they cannot avoid: reading the
// whole file and decoding it, and writing it once through a flushed temporary file.
#include "core/settings/SettingsStore.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

double MicrosecondsPerRun(int runs, const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < runs; ++i)
        work();
    return double(timer.nsecsElapsed()) / 1000.0 / runs;
}

void Measure(const char* label, const QString& path, const QByteArray& content, int runs) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return;
    file.close();
    ProgramSettings settings;
    const double load = MicrosecondsPerRun(runs, [&] { LoadSettings(settings, path); });
    const double read = MicrosecondsPerRun(runs, [&] {
        QFile in(path);
        if (in.open(QIODevice::ReadOnly))
            settings.ManiAdd = QString::fromUtf8(in.readAll()).left(1);
    });
    SaveSettings(settings, path);
    const QByteArray saved = [&] {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }();
    const double save = MicrosecondsPerRun(runs, [&] { SaveSettings(settings, path); });
    const double write = MicrosecondsPerRun(runs, [&] {
        QSaveFile out(path);
        if (out.open(QIODevice::WriteOnly)) {
            out.write(saved);
            out.commit();
        }
    });
    std::printf("%-28s load %9.1f us = %5.2fx read+decode (%7.1f us); save %9.1f us = %5.2fx one "
                "atomic write (%7.1f us)\n",
                label, load, load / read, read, save, save / write, write);
}

} // namespace

int main() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("preferences.ini"));
    QFile::remove(path);
    SaveSettings(ProgramSettings(), path);
    QFile file(path);
    const QByteArray typical = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.close();
    Measure("typical file", path, typical, 200);
    QByteArray large = typical;
    for (int i = 0; i < 20000; ++i)
        large += "[Other" + QByteArray::number(i) + "]\nkey=value " + QByteArray::number(i) + "\n";
    Measure("with 20,000 other sections", path, large, 20);
    return 0;
}
