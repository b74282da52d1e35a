#pragma once
#include "platform/Decimal.h"

#include <QString>
#include <QStringList>
#include <memory>

class PageReport;
class QWidget;

// What the stock page reports share: Letter paper, the title and the company
// block at the head of every page, numbers formatted and trimmed, and the output.
namespace PaginaEstoque {

std::unique_ptr<PageReport> Nova(const QString& titulo, const QStringList& extras = {});
// A number with the picture, right-aligned in 12 and trimmed ("##,##0.00").
QString Numero(const QString& picture, Decimal valor);
// "DATA" with the date and time of printing.
QString DataHora();
// Previews the report, or prints it straight on the default printer.
void Saida(const PageReport& r, bool imprime, QWidget* parent);

}  // namespace PaginaEstoque
