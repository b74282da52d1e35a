#pragma once
#include "foundation/Impressao.h"
#include "platform/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class TLogon;

// The waiters' service-fee and commission figures over a range of cash periods.

inline const QString kSelecioneFuncionario = QStringLiteral("|    Selecione um funcionario da lista...     |");

// The staff list lines: "00003 MARIA", in code order. Throws SqlError.
QStringList ListaFuncionarios(TLogon& logon);
// The staff code at the start of a list line; nullopt when it cannot be read.
std::optional<int> CodigoDaLinha(const QString& linha);

// One line of the service report: one receipt's service charge for the waiter.
struct LinhaServico {
    int caixa = 0;
    qint64 controle = 0;
    QDate data;
    Decimal tent;
};
// The waiter's service rows (TIPO 1) of the periods, one line per period,
// receipt and date, in period order. Throws SqlError.
QList<LinhaServico> ServicoGarcom(TLogon& logon, int de, int ate, int garcom);
// The 40-column text of the service report.
QStringList TextoServico(const QList<LinhaServico>& linhas, const QString& funcionario);
Decimal SomaServico(const QList<LinhaServico>& linhas);

// One period of the commission: what the waiter sold in it.
struct LinhaComissao {
    int caixa = 0;
    QDate data;     // of the last sale row read for the period
    Decimal valor;  // sum of quantity x unit price
};
// The waiter's sale rows (with a receipt number) summed per period, in period order. Throws SqlError.
QList<LinhaComissao> ComissaoGarcom(TLogon& logon, int de, int ate, int garcom);
Decimal SomaComissao(const QList<LinhaComissao>& linhas);
// The percentage as typed ("2,25") of the sum, to the cent; 0 when it is no number.
Decimal ValorComissao(const QString& percentual, const Decimal& soma);
// "RECIBO DE COMISSAO" lines.
QStringList ReciboComissao(const QList<LinhaComissao>& linhas, const QString& funcionario,
                           const QString& percentual);
// The drawer command that follows reports on a printer (setup.INI line 16).
QString ComandoGavetaRelatorio();
// Sends the receipt by the payment-printer routing (setup.INI line 15): the pitch
// command first and the drawer command last on a printer, the lines alone on a port.
ResultadoImpressao ImprimeReciboComissao(const QStringList& linhas);
