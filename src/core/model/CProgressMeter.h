#pragma once

#include <QElapsedTimer>
#include <QString>

class CListHost;

// Progress of one long command, reported to the window only when the work lasts: nothing for
// the first delay, then the count a few times a second. Cheap enough to call once per item.
class CProgressMeter {
public:
    CProgressMeter(CListHost& host, QString label, qsizetype total, int delayMs, int intervalMs);
    ~CProgressMeter();
    CProgressMeter(const CProgressMeter&) = delete;
    CProgressMeter& operator=(const CProgressMeter&) = delete;

    // Reports the count when it is time; true once the user has asked to cancel.
    bool Update(qsizetype count) {
        if (cancelled)
            return true;
        if (timer.elapsed() < nextReport)
            return false;
        return Report(count);
    }

private:
    bool Report(qsizetype count);

    CListHost& host;
    QString label;
    qsizetype total;
    int intervalMs;
    QElapsedTimer timer;
    qint64 nextReport;
    bool shown = false;
    bool cancelled = false;
};
