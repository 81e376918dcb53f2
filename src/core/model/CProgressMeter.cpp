/*
 * Passes a command's count to the host at intervals, opening the progress display with the first
 * report and closing it on destruction only if it was opened.
 */
#include "core/model/CProgressMeter.h"

#include "core/model/CListHost.h"

CProgressMeter::CProgressMeter(CListHost& host, QString label, qsizetype total, int delayMs, int intervalMs)
    : host(host), label(std::move(label)), total(total), intervalMs(intervalMs), nextReport(delayMs) {
    timer.start();
}

CProgressMeter::~CProgressMeter() {
    if (shown)
        host.EndProgress();
}

bool CProgressMeter::Report(qsizetype count) {
    if (!shown) {
        shown = true;
        host.BeginProgress(label, total);
    }
    cancelled = host.UpdateProgress(count);
    // Counted from after the host call, so a slow display does not use up the interval.
    nextReport = timer.elapsed() + intervalMs;
    return cancelled;
}
