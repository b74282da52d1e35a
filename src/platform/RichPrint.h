#pragma once
#include <QString>

class QTextDocument;
class QTextEdit;

// Prints the whole content of a rich-text field on the current printer
// (PrintDevices::CurrentPrinter) as one job named with the title, page after page
// over the printable area. False, with a message for the user, when it fails;
// callers then show the text preview instead.
bool ImprimeRichEdit(const QString& titulo, const QTextDocument& texto, QString* erro = nullptr);
bool ImprimeRichEdit(const QString& titulo, const QTextEdit& texto, QString* erro = nullptr);
