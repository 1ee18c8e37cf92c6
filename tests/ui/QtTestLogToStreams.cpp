// Linked into the widget tests on Windows. There Qt Test writes its report
// to the debugger (OutputDebugString) unless the error stream is a console,
// and a test run from CTest or Wine has a pipe or a file instead: the report
// would be lost. This tells Qt to write to the standard streams, before
// main, ahead of Qt's first look at it.

#include <QByteArray>
#include <QtGlobal>

namespace {

const bool kLogsToStreams = qputenv("QT_FORCE_STDERR_LOGGING", QByteArray("1"));

} // namespace
