#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

class Value;

// One line of diagnostics on standard output.
void trace(const QString& line);
void trace(const Value& v);
inline void trace(const char* line) { trace(QString::fromUtf8(line)); }

// While alive, trace lines are collected here (and still printed unless quiet).
class TraceCapture {
public:
    explicit TraceCapture(bool quiet = true);
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    const QStringList& lines() const { return m_lines; }
    void clear() { m_lines.clear(); }

private:
    friend void trace(const QString&);
    QStringList m_lines;
    bool m_quiet;
    TraceCapture* m_previous;
};

} // namespace platform
