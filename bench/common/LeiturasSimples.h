#pragma once
#include "common/Bench.h"

#include <QDate>

// The plain reads a year report over the monthly packs answers to: the rows and
// names the packs stand for, read as they lie in their tables, neither grouped
// nor ordered, each through the plan that reads it soonest.
namespace LeiturasSimples {

// The register as a report names its lines: code and `colunas` of every product.
Bench::Sentenca Registro(const QString& colunas);

QList<Bench::Sentenca> Saidas(const QDate& de, const QDate& ate);
QList<Bench::Sentenca> Entradas(const QDate& de, const QDate& ate);
QList<Bench::Sentenca> ProdutosGarcom(int cx1, int cx2);
QList<Bench::Sentenca> Kits(const QDate& de, const QDate& ate);
QList<Bench::Sentenca> Ranking(const QDate& de, const QDate& ate);
QList<Bench::Sentenca> Apura(int cx1, int cx2);
// The closing report's sale rows of a period and terminal.
QList<Bench::Sentenca> Fechamento(int periodo, int terminal);

// The closing report of the busy year's periods 1 to 30 stamped as one (a cash
// period left open a month), against the plain reads of its rows; goal under 1 s.
Bench::Passo FechamentoDoMes(Bench::Ambiente& a);
// The card rows a balance of every product up to `fim` sums (from 1 January 2001).
QList<Bench::Sentenca> Balancete(const QDate& fim);

}  // namespace LeiturasSimples
