/*
 * Builds the waiters' service-fee report and commission receipt over a range of cash periods, and
 * prints the receipt. ServicoGarcom and ComissaoGarcom read the database into line lists, and the
 * two Soma functions total those lists. TextoServico and ReciboComissao turn the lists into
 * fixed-width text under a shared company header. ImprimeReciboComissao sends the receipt lines to
 * the payment printer, with the drawer command appended when the setup asks for it.
 */
#include "finance/Comissao.h"

#include "foundation/Config.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"

#include <QMap>

QStringList ListaFuncionarios(TLogon& logon)
{
    QSqlQuery& q = logon.ExecutaSql(QStringLiteral("Vendedor"),
                                    QStringLiteral("select codigo, nome from vendedor order by codigo"), {},
                                    QStringLiteral("OPEN"));
    QStringList r;
    while (q.next())
        r << AlinhaDireita(QStringLiteral("00000"), 5, double(q.value(0).toLongLong())) + ' ' + q.value(1).toString();
    q.finish();
    return r;
}

std::optional<int> CodigoDaLinha(const QString& linha)
{
    bool ok = false;
    // Only the first five characters are the code; text there that is not a number, or a negative
    // code, gives nullopt.
    const int c = linha.left(5).trimmed().toInt(&ok);
    if (!ok || c < 0)
        return std::nullopt;
    return c;
}

QList<LinhaServico> ServicoGarcom(TLogon& logon, int de, int ate, int garcom)
{
    // Grouping by period, receipt and date gives one line per receipt and date in each period,
    // with tent as the sum of its TIPO 1 fee rows.
    QSqlQuery& q = logon.ExecutaSql(
        QStringLiteral("Atualiza"),
        QStringLiteral("select controle, tipo, data, codigo, caixa, sum(valor) as tent from servico "
                       "where (caixa between ? and ?) and codigo = ? and tipo = 1 "
                       "group by caixa, controle, codigo, tipo, data order by caixa, controle, data"),
        {de, ate, garcom}, QStringLiteral("OPEN"));
    QList<LinhaServico> r;
    while (q.next())
        r << LinhaServico{q.value(4).toInt(), q.value(0).toLongLong(), q.value(2).toDate(),
                          Decimal::FromVariant(q.value(5))};
    q.finish();
    return r;
}

Decimal SomaServico(const QList<LinhaServico>& linhas)
{
    Decimal s;
    for (const LinhaServico& l : linhas)
        s += l.tent;
    return s;
}

namespace {

void CabecalhoRelatorio(QStringList& t, const QString& titulo, const QString& regua, const QString& funcionario)
{
    t << titulo << regua << NomeEmpresa << EnderecoEmpresa
      << CidadeEmpresa + QStringLiteral(" Estado.:") + EstadoEmpresa << QStringLiteral("Func.:") + funcionario;
}

// An invalid date prints as empty text.
QString Data(const QDate& d) { return d.isValid() ? PtBr::FormatDate(d) : QString(); }

}  // namespace

QStringList TextoServico(const QList<LinhaServico>& linhas, const QString& funcionario)
{
    const QString regua(38, '=');
    QStringList t;
    CabecalhoRelatorio(t, QStringLiteral("RELATORIO DE TAXA SERVICO"), QString(25, '='), funcionario);
    t << regua << QStringLiteral("Data       Caixa     Nota      Taxa") << regua;
    for (const LinhaServico& l : linhas)
        t << CompletaEspacos(Data(l.data) + QStringLiteral("  ") + QString::number(l.caixa), 19) +
                 AlinhaDireita(QStringLiteral("00000"), 9, double(l.controle)) + ' ' +
                 AlinhaDireita(QStringLiteral("0.00"), 9, l.tent);
    // The 25 spaces put the total under the fee column.
    t << Replica(QStringLiteral("="), 38)
      << QString(25, ' ') + AlinhaDireita(QStringLiteral("#,##0.00"), 11, SomaServico(linhas));
    return t;
}

QList<LinhaComissao> ComissaoGarcom(TLogon& logon, int de, int ate, int garcom)
{
    QSqlQuery& q = logon.ExecutaSql(
        QStringLiteral("EstFic"),
        QStringLiteral("select caixa, data, saida, valor from estfic where (caixa between ? and ?) and vendedor = ? "
                       "and nfiscal > 0 order by id"),
        {de, ate, garcom}, QStringLiteral("OPEN"));
    // QMap keeps the periods in ascending key order, which is the order values() returns. Each row
    // overwrites the date, so the date kept is that of the period's last row by id.
    QMap<int, LinhaComissao> porCaixa;
    while (q.next()) {
        LinhaComissao& l = porCaixa[q.value(0).toInt()];
        l.caixa = q.value(0).toInt();
        l.data = q.value(1).toDate();
        l.valor += Decimal::LineValue(Decimal::FromVariant(q.value(2)), Decimal::FromVariant(q.value(3)));
    }
    q.finish();
    return porCaixa.values();
}

Decimal SomaComissao(const QList<LinhaComissao>& linhas)
{
    Decimal s;
    for (const LinhaComissao& l : linhas)
        s += l.valor;
    return s;
}

Decimal ValorComissao(const QString& percentual, const Decimal& soma)
{
    // A percentage that cannot be parsed gives a zero commission.
    const auto p = Decimal::Parse(percentual);
    if (!p)
        return {};
    // Thousandths of a percent times thousandths of money is the commission in
    // millionths of a cent: exact up to the one rounding to the cent.
    const __int128 produto = __int128(p->Milli()) * soma.Milli();
    const __int128 divisor = 1000000;
    __int128 centavos = produto / divisor;
    const __int128 resto = produto % divisor;
    // Rounds half away from zero: a remainder of at least half the divisor moves the cents one
    // step away from zero, in the product's sign.
    if (2 * (resto < 0 ? -resto : resto) >= divisor)
        centavos += produto < 0 ? -1 : 1;
    return Decimal::FromMilli(int64_t(centavos) * 10);
}

QStringList ReciboComissao(const QList<LinhaComissao>& linhas, const QString& funcionario, const QString& percentual)
{
    const QString regua(34, '=');
    QStringList t;
    CabecalhoRelatorio(t, QStringLiteral("RECIBO DE COMISSAO"), regua, funcionario);
    t << regua << QStringLiteral("Data      Caixa             Valor") << regua;
    for (const LinhaComissao& l : linhas)
        t << CompletaEspacos(Data(l.data) + QStringLiteral("  ") + QString::number(l.caixa), 22) +
                 AlinhaDireita(QStringLiteral("0.00"), 11, l.valor);
    // The sum is computed once and used both for the total line and as the base of the commission.
    const Decimal soma = SomaComissao(linhas);
    t << regua << QString(22, ' ') + AlinhaDireita(QStringLiteral("#,##0.00"), 11, soma)
      << CompletaEspacos(QStringLiteral("Comissao ") + percentual, 22) +
             AlinhaDireita(QStringLiteral("#,##0.00"), 11, ValorComissao(percentual, soma))
      << QStringLiteral(" ") << QStringLiteral(" ") << QString(25, '-') << funcionario;
    return t;
}

QString ComandoGavetaRelatorio()
{
    QString s;
    // Each number becomes one QChar of the command, in this order.
    for (int c : {29, 249, 32, 0, 27, 116, 8, 27, 118, 140})
        s += QChar(c);
    return s;
}

ResultadoImpressao ImprimeReciboComissao(const QStringList& linhas)
{
    ImpTexto imptexto;
    IniciaTexto(imptexto);
    imptexto.Lines = linhas;
    OpcoesImpressao o;
    // comando is set for every receipt; the drawer command is added only below.
    o.comando = true;
    const QString destino = LeConfig(Config::Setup, SetupIni::DestinoPagamento);
    const QString gaveta = LeConfig(Config::Setup, SetupIni::GavetaHabilitada).trimmed();
    // The drawer command goes last only when the payment destination is a printer and the drawer
    // flag is "S" or "s".
    if (ClassificaDestino(destino, false) == Destino::Impressora &&
        (gaveta == QLatin1String("S") || gaveta == QLatin1String("s")))
        o.fechamento << ComandoGavetaRelatorio();
    return DirecionaImpressao(imptexto, Impressora::Pagamento, o);
}
