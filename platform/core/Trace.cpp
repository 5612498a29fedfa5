/*
 * Writes each trace line to standard output and, while a capture is active, adds it to that
 * capture's list; a quiet capture keeps its lines off the output.
 */
#include "platform/core/Trace.h"

#include "platform/core/Value.h"

#include <cstdio>

namespace platform {

namespace {
TraceCapture*& activeCapture()
{
    static TraceCapture* c = nullptr;
    return c;
}
} // namespace

void trace(const QString& line)
{
    TraceCapture* c = activeCapture();
    if (c)
        c->m_lines << line;
    if (!c || !c->m_quiet) {
        QByteArray utf8 = line.toUtf8();
        std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}

void trace(const Value& v) { trace(v.toString()); }

TraceCapture::TraceCapture(bool quiet) : m_quiet(quiet), m_previous(activeCapture())
{
    activeCapture() = this;
}

// Restores the capture it displaced, so nested captures must end in reverse order.
TraceCapture::~TraceCapture() { activeCapture() = m_previous; }

} // namespace platform
