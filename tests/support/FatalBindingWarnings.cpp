// Linked into every test program by tolv_add_test: a warning of the category
// platform.binding (a declared binding path naming what its class does not declare) fails
// the test function that caused it, unless the test expects it with QTest::ignoreMessage.
//
// QtTest installs its own message handler when the run starts, after every static
// initialiser, and does not pass messages on. The category is registered at its first use,
// inside a test, so that is where our handler goes on top of QtTest's.

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QtTest>

namespace {

constexpr char category[] = "platform.binding";

QtMessageHandler previousHandler = nullptr;
QLoggingCategory::CategoryFilter previousFilter = nullptr;

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && context.category && qstrcmp(context.category, category) == 0)
        QTest::failOnWarning(
            QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(message))));
    if (previousHandler)
        previousHandler(type, context, message);
}

void filter(QLoggingCategory* c)
{
    if (previousFilter)
        previousFilter(c);
    if (qstrcmp(c->categoryName(), category) != 0)
        return;
    c->setEnabled(QtWarningMsg, true);
    static bool installed = false;
    if (!installed) {
        installed = true;
        previousHandler = qInstallMessageHandler(handler);
    }
}

const bool filterInstalled = [] {
    previousFilter = QLoggingCategory::installFilter(filter);
    return true;
}();

} // namespace
