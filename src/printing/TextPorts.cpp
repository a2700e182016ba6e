/*
 * Runs a text printout on a raw printer port from opening to closing, and tells the clerk when the
 * port refuses. Both print functions build a TextPortJob, open it, hand its writer to the caller's
 * function and return what finish() says. Bytes go from the writer through the sink to the port;
 * the sink only remembers a refusal, so the clerk hears of it once the writing is over.
 */
#include "printing/TextPorts.h"

#include "data/AppSession.h"
#include "data/RunGlobals.h"
#include "data/WorkerRun.h"
#include "platform/RawPort.h"
#include "platform/UiPrompt.h"

namespace vz {

QString dotMatrixPortName(const RunGlobals& globals)
{
    return globals.dotMatrixPort == 1 ? QStringLiteral("LPT1") : QStringLiteral("LPT3");
}

bool openTextPort(RawPort& port, const QString& name, UiPrompt& prompt)
{
    if (port.open(name))
        return true;
    prompt.message(PromptIcon::Critical, QStringLiteral("Print Error"),
                   QStringLiteral("The printer port %1 cannot be opened.").arg(name));
    return false;
}

QString portRefusedPrintoutText(const QString& name)
{
    return QStringLiteral("The printer port %1 did not take the whole printout.").arg(name);
}

// The writer holds a reference to the sink, so the sink is declared before it. The sink's failed
// mark is never reset, which makes a job good for one printout.
TextPortJob::TextPortJob(RawPort& port, QString name, UiPrompt& prompt)
    : m_port(port), m_name(std::move(name)), m_prompt(prompt), m_sink(port), m_writer(m_sink)
{
}

TextPortJob::~TextPortJob()
{
    m_port.close();
}

bool TextPortJob::open()
{
    // A printout cut off earlier may have left the port open.
    m_port.close();
    return openTextPort(m_port, m_name, m_prompt);
}

bool TextPortJob::finish()
{
    m_port.close();
    if (!m_sink.failed())
        return true;
    m_prompt.message(PromptIcon::Critical, QStringLiteral("Print Error"),
                     portRefusedPrintoutText(m_name));
    return false;
}

bool printOnTextPort(RawPort& port, const QString& name, UiPrompt& prompt,
                     const std::function<void(TextWriter&)>& write)
{
    TextPortJob job(port, name, prompt);
    if (!job.open())
        return false;
    write(job.writer());
    return job.finish();
}

bool printOnTextPortBeside(AppSession& session, const QString& title, RawPort& port,
                           const QString& name, const std::function<void(TextWriter&)>& write)
{
    TextPortJob job(port, name, session.services.prompt);
    if (!job.open())
        return false;
    // The lambda uses the job by reference, so the work must have ended before finish() closes the
    // port.
    runOnWorker(session, title, QStringLiteral("Printing"),
                [&](Database&, WorkerProgress&) { write(job.writer()); });
    return job.finish();
}

} // namespace vz
