/*
 * Builds, checks and stores the dispatch of a delivery comanda. The window fills its list and
 * fields from Entregadores, ProximoControle and UltimaTaxa. MontaDespacho turns the typed fields
 * into a Despacho or a refusal text. GravaDespacho writes the CABMESA update and the DELIVERE row
 * inside a Transacao, and ConcluiDespacho then saves the fee and control number for the next
 * dispatch. ConfereDespacho runs in MontaDespacho and again in GravaDespacho, so a Despacho built
 * elsewhere is still range-checked before any write.
 */
#include "closing/Despacho.h"
#include "closing/ComandaOps.h"
#include "closing/Totais.h"

#include "foundation/Config.h"
#include "foundation/Logon.h"
#include "foundation/Shared.h"

QStringList Entregadores(TLogon& logon)
{
    QStringList r;
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("entregador"),
                                    QStringLiteral("select codigo, nome from delicad order by id"), {},
                                    QStringLiteral("OPEN"));
    // Each code is padded to five digits, so code 3 named ANA gives "00003 - ANA"; MontaDespacho
    // later reads the code back from those first five characters.
    while (q.next())
        r << QStringLiteral("%1 - %2").arg(q.value(0).toInt(), 5, 10, QLatin1Char('0')).arg(q.value(1).toString());
    return r;
}

QString ProximoControle()
{
    const int ultimo = LeConfigInteiro(kArquivoContDeli, 0, 0);
    // The file holds the last number used: 41 there gives "000042", and ConcluiDespacho stores
    // that label text back, so the next call gives "000043".
    return QStringLiteral("%1").arg(ultimo + 1, 6, 10, QLatin1Char('0'));
}

QString UltimaTaxa()
{
    return ExisteConfig(kArquivoEntregador) ? LeConfig(kArquivoEntregador, 0) : QStringLiteral("0,00");
}

std::optional<Despacho> MontaDespacho(const QString& mesa, const QString& entregadorTexto, const QString& hora,
                                      const QString& taxa, const QString& totalItens, const QString& clienteLinha,
                                      const QStringList& observacoes, const QString& controle, const QDate& hoje,
                                      QString* recusa)
{
    const auto recusada = [recusa](const QString& texto) {
        if (recusa)
            *recusa = texto;
        return std::nullopt;
    };
    Despacho d;
    // A blank comanda field is stored as mesa "0".
    d.mesa = mesa.trimmed().isEmpty() ? QStringLiteral("0") : mesa;
    // Only the first five characters are read: "00003 - ANA" gives 3; an empty entry leaves
    // entregador at 0, while text such as "ANA" is refused as not an integer.
    const QString codigo = entregadorTexto.left(5).trimmed();
    if (!codigo.isEmpty()) {
        bool ok = false;
        d.entregador = codigo.toInt(&ok);
        if (!ok)
            return recusada(QStringLiteral("'%1' não é um valor inteiro válido").arg(entregadorTexto.left(5)));
    }
    const auto naoNumero = [&recusada](const QString& texto) {
        return recusada(QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(texto));
    };
    // The one money reader: "1.234,56" is 1234,56, not 1,234.
    const auto valorTaxa = Decimal::Parse(taxa);
    if (!valorTaxa)
        return naoNumero(taxa);
    d.taxa = *valorTaxa;
    // An unreadable items total is refused: stored as 0 it hid a wrong dispatch value.
    const auto total = Decimal::Parse(totalItens);
    if (!total)
        return naoNumero(totalItens);
    d.totalItens = *total;
    // Range checks run only after both numbers have parsed, so an unreadable field is reported by
    // its own text first.
    if (const QString r = ConfereDespacho(d); !r.isEmpty())
        return recusada(r);
    d.observacoes = observacoes;
    // The first note line goes into CABMESA.OBS: a longer one would be cut there.
    if (d.observacoes.value(0).size() > kTamanhoObs)
        return recusada(QStringLiteral("|  A primeira linha da observação passa de %1 caracteres  |").arg(kTamanhoObs));
    d.entregadorTexto = entregadorTexto;
    d.hora = hora;
    d.data = hoje;
    d.clienteLinha = clienteLinha;
    d.controle = controle;
    return d;
}

QString ConfereDespacho(const Despacho& d)
{
    if (QString r = ValoresDigitados::ConfereFaixa(kLegendaTaxaDespacho, d.taxa, kFaixaTaxa); !r.isEmpty())
        return r;
    // DELIVERE.MOTOBOY takes the items total plus the fee.
    return ValoresDigitados::ConfereFaixa(QStringLiteral("Valor da Comanda"), d.totalItens + d.taxa,
                                          ValoresDigitados::kPositivo);
}

QString GravaDespacho(const Despacho& d, TLogon& logon)
{
    if (QString r = ConfereDespacho(d); !r.isEmpty())
        return r;
    Transacao t(logon);
    QString sql = QStringLiteral("update cabmesa set vendedor = ?, delivery = ?, obs = ?, delyentrega = ?, delytaxa = ?");
    // The deliverer code fills both VENDEDOR and DELYENTREGA; the fee is bound as a Decimal for
    // DELIVERY and as a double for the FLOAT column DELYTAXA.
    QVariantList valores{d.entregador, QVariant::fromValue(d.taxa), d.observacoes.value(0), d.entregador,
                         d.taxa.ToDouble()};
    if (d.cliente) {
        sql += QStringLiteral(", cliente = ?");
        valores << *d.cliente;
    }
    sql += QStringLiteral(" where mesa = ?");
    valores << d.mesa;
    // No row updated means no such comanda: the refusal returns before the DELIVERE insert and
    // without the commit.
    if (logon.Executa(sql, valores) < 1)
        return kComandaNaoLocalizada;
    // VALOR takes the items total and MOTOBOY the total plus fee, so 42,00 + 8,50 gives 50,50; the
    // time is cut to 8 characters and the customer line to 38.
    logon.Executa(QStringLiteral("insert into DELIVERE (id, codigo, hora, data, valor, motoboy, cliente) "
                                 "values (GEN_ID(DELIVERE, 1), ?, ?, ?, ?, ?, ?)"),
                  {d.entregador, d.hora.left(8), d.data, QVariant::fromValue(d.totalItens),
                   QVariant::fromValue(d.totalItens + d.taxa), d.clienteLinha.left(38)});
    t.Commit();
    return {};
}

QString ConcluiDespacho(const Despacho& d)
{
    // Set before the file writes, so it is kept even when a write below fails.
    EntregadorEscolhido = d.entregadorTexto;
    QString erro;
    // Settings files hold the decimal comma: a typed "8.50" was saved with its dot.
    if (!GravaConfig(kArquivoEntregador, {d.taxa.Format(2)}, &erro))
        return erro;
    // Reached only when the fee file was written; a failure there leaves the control number file
    // as it was.
    if (!GravaConfig(kArquivoContDeli, {d.controle}, &erro))
        return erro;
    return {};
}

Decimal TaxaEntrega(const QVariant& delivery, const QVariant& delytaxa)
{
    std::optional<Decimal> digitada;
    // A null DELYTAXA passes no typed fee at all, rather than a zero one, to the overload that
    // decides the charged fee.
    if (!delytaxa.isNull())
        digitada = Decimal::FromVariant(delytaxa);
    return TaxaEntrega(Decimal::FromVariant(delivery), digitada);
}
