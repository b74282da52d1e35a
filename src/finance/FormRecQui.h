#pragma once
#include <QString>
#include <memory>

class PageReport;
class QWidget;
class TLogon;

// "COMPROVANTE DE DESPESAS": the expense voucher page, printed once with the
// values its opener sets (whatever the fields hold, confirmed or not).
struct ComprovanteDespesa {
    QString caixa, data, historico, valor;
};

// The page, with the company of EMPRESA and the print date. Throws SqlError.
std::unique_ptr<PageReport> TFormRecQui(TLogon& logon, const ComprovanteDespesa& c);
// Builds the page and shows its preview; a database error goes to the error box.
void MostraComprovanteDespesa(const ComprovanteDespesa& c, QWidget* parent);
