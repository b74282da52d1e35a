#pragma once
#include "foundation/ValoresDigitados.h"
#include "platform/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class TLogon;

// The dispatch of a delivery comanda: a DELIVERE row for the deliverer's account,
// and deliverer, fee and first note line in the comanda's CABMESA row.

inline const QString kArquivoContDeli = QStringLiteral("contdeli.INI");
inline const QString kArquivoEntregador = QStringLiteral("Entregador.INI");

// The fee goes into CABMESA.DELYTAXA, a FLOAT column: to the cent and no further
// than it keeps cents exactly (a fee of 999.999.999.999 came back as 999999995904).
inline const QString kLegendaTaxaDespacho = QStringLiteral("Despesas Entregador");
inline constexpr ValoresDigitados::Faixa kFaixaTaxa = ValoresDigitados::kFloatPositivo;

// Width of CABMESA.OBS, which takes the first note line.
constexpr int kTamanhoObs = 20;

struct Despacho {
    QString mesa;
    int entregador = 0;           // CODIGO of DELICAD (0: none)
    QString entregadorTexto;      // the list entry, "00003 - NOME"
    QString hora;                 // the delivery time as typed, "hh:mm"
    QDate data;                   // the day of the dispatch
    Decimal totalItens;           // the comanda's items total
    Decimal taxa;                 // the fee as typed, saved as "8,50" for the next dispatch
    QString clienteLinha;         // comanda + " - " + customer name
    std::optional<int> cliente;   // a customer picked in the window, stored into the comanda
    QStringList observacoes;      // the five note lines
    QString controle;             // the control number, "000000"
};

// The deliverers as the list offers them: code "00000" + " - " + name, in table order.
QStringList Entregadores(TLogon& logon);
// The control number of the next dispatch: contdeli.INI + 1 as "000000".
QString ProximoControle();
// The fee field's start: line 0 of Entregador.INI, "0,00" when the file is missing.
QString UltimaTaxa();

// Reads the window's fields into a dispatch, or answers why it cannot be stored
// (nothing is written by a refusal).
std::optional<Despacho> MontaDespacho(const QString& mesa, const QString& entregadorTexto, const QString& hora,
                                      const QString& taxa, const QString& totalItens, const QString& clienteLinha,
                                      const QStringList& observacoes, const QString& controle, const QDate& hoje,
                                      QString* recusa);

// The refusal of a dispatch whose fee or items total its columns cannot hold
// (negative, beyond them, a fraction of a cent in the fee); empty when it fits.
QString ConfereDespacho(const Despacho& d);

// The writes of a dispatch, joining the caller's transaction when there is one:
// the DELIVERE row and the comanda's VENDEDOR, DELIVERY (the fee exactly), OBS,
// DELYENTREGA, DELYTAXA and, when picked, CLIENTE. Answers the refusal, with
// nothing written by this call: ConfereDespacho's, or kComandaNaoLocalizada when
// the comanda has no header; empty when written. Throws SqlError.
QString GravaDespacho(const Despacho& d, TLogon& logon);

// After the commit: the shared EntregadorEscolhido, the fee and the control
// number files. Answers the files' write error, empty when written.
QString ConcluiDespacho(const Despacho& d);

// The delivery fee a comanda is charged, from its DELIVERY and DELYTAXA. DELIVERY
// holds the fee; 0.01 (a pre-billed delivery not yet dispatched) and 1 mark "no
// fee", unless the dispatch stored exactly that fee in DELYTAXA.
Decimal TaxaEntrega(const QVariant& delivery, const QVariant& delytaxa);
