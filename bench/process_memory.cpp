/*
 * Reads this process's peak and current resident size from the kernel's status text; a figure
 * stays 0 when the file cannot be opened or its line is absent.
 */
#include "bench/process_memory.h"

#include <QFile>

namespace harunami::bench {

ProcessMemory processMemory() {
    ProcessMemory memory;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return memory;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        // Tabs and runs of spaces become single spaces first, so "VmRSS:\t  1234 kB" splits into
        // "VmRSS:", "1234" and "kB".
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2) {
            continue;
        }
        if (fields[0] == "VmHWM:") {
            memory.peakKiB = fields[1].toLongLong();
        } else if (fields[0] == "VmRSS:") {
            memory.currentKiB = fields[1].toLongLong();
        }
    }
    return memory;
}

} // namespace harunami::bench
