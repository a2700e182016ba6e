#pragma once

#include "printing/TextWriter.h"

#include <QString>
#include <functional>

namespace vz {

struct AppSession;
class RawPort;
class UiPrompt;
struct RunGlobals;

// The text printer port that `DotMatrixPort` names: "LPT1" when it is 1, otherwise "LPT3".
QString dotMatrixPortName(const RunGlobals& globals);

// Opens the port for a text printout; when it refuses, tells the clerk so under "Print Error" and
// gives false, and nothing is printed.
bool openTextPort(RawPort& port, const QString& name, UiPrompt& prompt);

// One text printout on a port: open() opens it (a refusal told as openTextPort tells it), the
// printout is written through writer(), and finish() closes the port and tells the clerk, under
// "Print Error" as well, when the port did not take every byte. Whatever either of them refused
// does not count as printed. The port is closed when the job goes, however it ends.
class TextPortJob {
public:
    TextPortJob(RawPort& port, QString name, UiPrompt& prompt);
    ~TextPortJob();
    TextPortJob(const TextPortJob&) = delete;
    TextPortJob& operator=(const TextPortJob&) = delete;

    bool open();
    TextWriter& writer() { return m_writer; }
    bool finish();

private:
    RawPort& m_port;
    QString m_name;
    UiPrompt& m_prompt;
    PortTextSink m_sink;
    TextWriter m_writer;
};

// A whole printout on a text port as TextPortJob prints it: true when the port took all of it.
// An exception from `write` closes the port and goes on to the caller.
bool printOnTextPort(RawPort& port, const QString& name, UiPrompt& prompt,
                     const std::function<void(TextWriter&)>& write);

// printOnTextPort with the printout laid out and written on the thread beside the window's
// (runOnWorker), under a box titled `title`: a printout of many lines, which the port takes line
// by line, holds the window no longer than the port's opening and closing. `write` must touch no
// window and ask nothing.
bool printOnTextPortBeside(AppSession& session, const QString& title, RawPort& port,
                           const QString& name, const std::function<void(TextWriter&)>& write);

// What the clerk is told of a port that did not take the whole printout.
QString portRefusedPrintoutText(const QString& name);

} // namespace vz
