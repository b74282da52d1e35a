#pragma once
#include "foundation/Impressao.h"
#include "platform/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class QComboBox;
class TLogon;

// The delivery reports: the fees a deliverer carried over a range of cash periods,
// and the delivery sales of one period. Rows are read here; the windows only
// gather the choices and send the output.

inline const QString kErroAbrirArquivo = QStringLiteral(" Erro ao abrir o arquivo  ");

// The last 100 cash periods, newest first, as the period lists show them
// (number and date); the item data is the number.
void PreencheCaixas(QComboBox* lista, TLogon& logon);

// ---- commission per delivery

struct LinhaComissaoEntrega {
    int codigo = 0;   // the deliverer
    QString nota;     // receipt number
    QDate data;
    qint64 caixa = 0;
    Decimal valor;    // the receipt's delivery fee
};

// The receipts of deliverer `codigo` in periods de..ate, by receipt number. Throws SqlError.
QList<LinhaComissaoEntrega> ComissaoEntrega(TLogon& logon, int codigo, qint64 de, qint64 ate);
// The text report for the receipt printer; `entregador` as the list shows the deliverer.
void TextoComissaoEntrega(ImpTexto& t, const QList<LinhaComissaoEntrega>& linhas, const QString& entregador);

// ---- delivery sales of a period

// One receipt carried by a deliverer. `valor` is the sale without the delivery
// fee on both roads, so that value + fee is what the customer paid:
//  - a delivery order's receipt (its COMANDA is the receipt number itself) stores
//    the items alone in FATURA.VALOR;
//  - a dispatched comanda's receipt stores the whole bill, fee included, so the
//    fee (DELYTAXA) is taken out of it here.
struct VendaDelivery {
    qint64 nota = 0;
    QDate data;
    QString cliente;
    int entregador = 0;
    QString nomeEntregador;  // first 15 characters; empty when no longer registered
    Decimal valor;           // the sale without the fee (see above)
    Decimal taxa;
};

// FATURA.VALOR as a sale without the fee: see VendaDelivery.
Decimal ValorSemTaxa(const Decimal& valor, const Decimal& taxa, qint64 comanda, qint64 nota);

// The receipts of period `caixa` whose deliverer is above 0, by receipt number. Throws SqlError.
QList<VendaDelivery> VendasDelivery(TLogon& logon, qint64 caixa);
// The date of a cash period (invalid when there is none). Throws SqlError.
QDate DataCaixa(TLogon& logon, qint64 caixa);
void TextoVendasDelivery(ImpTexto& t, const QList<VendaDelivery>& vendas, qint64 caixa, const QDate& data);

// "Visualizar" sends the text to the preview; "Imprimir" by the conference
// printer's destination (setup.INI line 12, portas.INI line 0).
ResultadoImpressao EnviaRelatorioDelivery(const ImpTexto& t, bool imprimir);
