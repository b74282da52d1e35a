#pragma once
#include "platform/Decimal.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;
class TLogon;

// The comanda position report of the service screen: what the open period sold on
// closed bills and what stands on the open tables, grouped by product and price.

// One line of the report: the sales of one product at one unit price.
struct LinhaPosicao {
    QString index;  // product code + " " + the unit price as "00000000000.000"
    QString nome;
    Decimal valor;  // unit price
    Decimal quant;
};

// Lines grouped by their key, in the order each key first appeared.
class Posicao {
public:
    void Limpa() { linhas_.clear(); }
    // Adds the quantity to the line of that product and price, or starts one.
    void Soma(const QString& codigo, const QString& nome, Decimal valor, Decimal quant);
    const QList<LinhaPosicao>& Linhas() const { return linhas_; }

    static QString Chave(const QString& codigo, Decimal valor);

private:
    QList<LinhaPosicao> linhas_;
};

// The sold lines of closed bills (stock rows with a receipt number) of the period.
// Throws SqlError.
Posicao PosicaoFechadas(int caixa, TLogon& logon);
// The items of every open table; a table without items adds an empty line.
// Throws SqlError.
Posicao PosicaoAbertas(TLogon& logon);

// One 36-column line: the name, then quantity "x" price "=" total (the total
// right-aligned in 8), the name cut to make room.
QString FormatPositionLine(const QString& nome, const QString& quant, const QString& preco,
                           const QString& total);

// The whole report; legendaCaixa is the screen's period caption ("Caixa N. ...").
QStringList TextoPosicao(const Posicao& fechadas, const Posicao& abertas, const QString& empresa,
                         const QString& legendaCaixa);

// The menu entry: refused without an open period, asks the supervisor (bit 16),
// then shows the report in the text preview.
void RelatorioPosicao(const QString& legendaCaixa, QWidget* parent);
