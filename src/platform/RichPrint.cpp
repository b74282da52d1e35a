/*
 * Hands a rich-text document to PrintDevices for the current printer. The QTextEdit overload
 * forwards its document, and the message is copied out only on failure.
 */
#include "platform/RichPrint.h"

#include "platform/PrintDevices.h"

#include <QTextEdit>

bool ImprimeRichEdit(const QString& titulo, const QTextDocument& texto, QString* erro)
{
    QString e;
    const bool ok = PrintDevices::PrintDocument(PrintDevices::CurrentPrinter(), texto, titulo, &e);
    if (!ok && erro)
        *erro = e;
    return ok;
}

bool ImprimeRichEdit(const QString& titulo, const QTextEdit& texto, QString* erro)
{
    return ImprimeRichEdit(titulo, *texto.document(), erro);
}
