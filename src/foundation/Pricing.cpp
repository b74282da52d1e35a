/*
 * Works out an item's price from a PRODUTOS row: the price rule, a size's price, and the price of
 * a fraction of up to four flavours, each flavour or kit looked up in turn and then averaged or
 * maximised. It also builds the add-on list from COMPLEMENTO and ACOMPANHA rows, which Acompanha
 * then marks as chosen or drops. Every lookup runs on a named shared query of the global Logon.
 */
#include "foundation/Pricing.h"

#include "foundation/Logon.h"
#include "foundation/ProductCode.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

// The mean of the flavour prices in hundredths, rounded once, half away from zero.
Decimal Media(Decimal soma, int n)
{
    // Milli is thousandths and the answer is hundredths, so the divisor also carries a factor of
    // 10: 100,01 over 3 flavours is 100010 / 30 = 3333 remainder 20.
    const int64_t den = int64_t(n) * 10;
    const int64_t num = soma.Milli();
    int64_t q = num / den;
    int64_t r = num % den;
    // C++ division truncates toward zero and r takes num's sign, so twice |r| against den rounds
    // half away from zero: 2 * 20 >= 30 gives 3334, or 33,34.
    if (2 * (r < 0 ? -r : r) >= den)
        q += num < 0 ? -1 : 1;
    // Back to thousandths for FromMilli: 3334 hundredths become 33340.
    return Decimal::FromMilli(q * 10);
}

}  // namespace

Decimal PrecoProduto(const Produto& p, bool promocao)
{
    // A zero CUBAGEM means no promotional price, so VALOR is used even while the promotion is on.
    const Decimal preco = (promocao && !p.cubagem.IsZero()) ? p.cubagem : p.valor;
    return preco.Rounded(2);
}

std::optional<Decimal> PrecoTamanho(const Produto& p, const QString& entrada)
{
    // An empty entry maps to 0, which falls into the default case and answers nullopt.
    switch (entrada.isEmpty() ? 0 : entrada[0].unicode()) {
    case '1': return p.vfamilia.Rounded(2);
    case '2': return p.valor.Rounded(2);
    case '3': return p.vgrande.Rounded(2);
    case '4': return p.vpequena.Rounded(2);
    case '5': return p.peso.Rounded(2);
    default: return std::nullopt;
    }
}

Decimal PrecoComTamanho(const Produto& p, const QString& entrada, bool promocao, bool listaVisivel)
{
    // Size priced as shown: with the size list on screen the item is priced by its
    // size, not by the price rule until the list is left.
    if (listaVisivel)
        if (const std::optional<Decimal> t = PrecoTamanho(p, entrada))
            return *t;
    return PrecoProduto(p, promocao);
}

QStringView NomeTamanho(QStringView entrada)
{
    // mid tolerates a short entry: one of a single character gives an empty name.
    return entrada.mid(1, 15).trimmed();
}

QString NomeTamanho(const QString& entrada)
{
    return NomeTamanho(QStringView(entrada)).toString();
}

QStringList EntradasTamanho()
{
    QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("pesquisa"),
                                     QStringLiteral("select MOEDA, LOCAL from MOEDA order by MOEDA"),
                                     QStringLiteral("open"));
    QStringList r;
    while (q.next())
        r << q.value(0).toString() + u' ' + q.value(1).toString();
    return r;
}

QString Preco::Texto() const
{
    return valor ? valor->Format(2) : QString();
}

OpcoesFracao OpcoesFracao::Entrada(Tela tela, int opcoesSCC4, const QString& primeiroTamanho)
{
    OpcoesFracao o;
    // Only the kFracaoMaiorPreco bit of the options is read.
    o.maiorPreco = (opcoesSCC4 & kFracaoMaiorPreco) != 0;
    o.tamanho = primeiroTamanho;
    if (tela == Tela::Comanda) {
        // Only the comanda page takes kits as the first two flavours.
        o.kits = 2;
        o.saborSemFoco = 2;
    }
    // On the delivery order, flavours after the first count 0 unless a size price replaces them.
    o.valorSoPrimeiro = tela == Tela::Delivery;
    return o;
}

OpcoesFracao OpcoesFracao::SaidaTamanho(Tela tela, int opcoesSCC4, const QString& tamanho, bool listaVisivel)
{
    OpcoesFracao o;
    o.maiorPreco = (opcoesSCC4 & kFracaoMaiorPreco) != 0;
    o.tamanho = tamanho;
    o.listaVisivel = listaVisivel;
    // On the comanda page, a flavour with sizes leaves the list as it was when the size list is
    // left.
    o.mostraLista = tela != Tela::Comanda;
    o.valorSoPrimeiro = tela == Tela::Delivery;
    return o;
}

Sabores SaboresFracao(const QString& codigo)
{
    Sabores s;
    // Skips the leading "/". Each flavour needs a closing "/" within 20 characters of what
    // remains: "/12/7" yields "12", then finds no slash after "7" and stops, leaving the other
    // slots empty.
    QString resto = codigo.mid(1, 20);
    for (QString& sabor : s.codigo) {
        const qsizetype barra = resto.left(20).indexOf(u'/');
        if (barra < 0)
            break;
        sabor = resto.left(barra);
        resto = resto.mid(barra + 1);
    }
    return s;
}

Preco PrecificaFracao(const QString& codigo, const OpcoesFracao& o)
{
    Preco r;
    const Sabores sabores = SaboresFracao(codigo);
    // Once any flavour turns the list visible, later flavours take the size price. Earlier
    // flavours keep the price they already got.
    bool visivel = o.listaVisivel;
    Decimal precos[4];
    for (int i = 0; i < 4; ++i) {
        if (sabores.codigo[i].trimmed().isEmpty())
            continue;
        const QString sabor = SeisDigitos(sabores.codigo[i]);
        // saborSemFoco is 1-based, hence i + 1 below. Only the first kits positions may name a
        // kit.
        if (i < o.kits && sabor.startsWith(u'*')) {
            const QString codigoKit = sabor.mid(1).trimmed();
            const std::optional<Kit> kit = LeKit(codigoKit);
            if (!kit) {
                // A kit not found leaves its slot at 0, which the average then skips.
                r.mensagens << QStringLiteral("|    Kit não Localizado / Codigo =") + codigoKit + QStringLiteral("    |");
                continue;
            }
            // Each flavour found overwrites the kitchen printer, so the last one found decides it.
            r.cozinha = kit->impfiscal;
            precos[i] = kit->valot;
            continue;
        }
        const std::optional<Produto> p = LeProduto(sabor);
        if (!p) {
            r.mensagens << QStringLiteral("|    Codigo não Localizado / Codigo =") + sabor + QStringLiteral("    |");
            continue;
        }
        r.cozinha = p->clas;
        if (o.mostraLista && p->TemTamanhos()) {
            visivel = true;
            if (i + 1 != o.saborSemFoco)
                r.focoTamanhos = true;
        }
        // If PrecoTamanho answers nullopt for the selected entry, this VALOR, or the 0, stays.
        precos[i] = (o.valorSoPrimeiro && i > 0) ? Decimal() : p->valor;
        if (visivel) {
            if (const std::optional<Decimal> t = PrecoTamanho(*p, o.tamanho))
                precos[i] = *t;
        }
    }
    r.mostraTamanhos = visivel;

    Decimal soma, maior;
    int comPreco = 0;
    // Zeros still add to soma harmlessly, but only prices above 0 count toward the divisor: 40,00,
    // 0 and 30,00 average to 70,00 / 2 = 35,00.
    for (const Decimal& p : precos) {
        soma += p;
        maior = std::max(maior, p);
        if (p > Decimal())
            ++comPreco;
    }
    // Leaves valor as nullopt, which Texto shows as an empty field.
    if (comPreco == 0) {
        r.semPreco = true;
        r.mensagens << MensagemFracaoSemPreco();
        return r;
    }
    r.valor = o.maiorPreco ? maior.Rounded(2) : Media(soma, comPreco);
    return r;
}

Preco PrecoSaidaTamanho(Tela tela, const QString& codigoCampo, const Produto* ultimo, const QString& tamanho,
                        bool listaVisivel, int opcoesSCC4)
{
    const QString codigo = codigoCampo.trimmed();
    if (codigo.startsWith(u'/'))
        return PrecificaFracao(codigo, OpcoesFracao::SaidaTamanho(tela, opcoesSCC4, tamanho, listaVisivel));
    Preco r;
    r.mostraTamanhos = listaVisivel;
    // With no product row, valor stays nullopt and the price field keeps what it shows.
    if (ultimo)
        r.valor = PrecoTamanho(*ultimo, tamanho);
    return r;
}

QString MensagemFracaoSemPreco()
{
    return QStringLiteral("Nenhum sabor desta fração tem preço cadastrado.");
}

QList<LinhaAcompanha> AcompanhamentosOferecidos(int classe, const QString& codigo, int largura)
{
    QList<LinhaAcompanha> r;
    QSqlQuery& c = Logon->ExecutaSql(QStringLiteral("Atualiza3"),
                                     QStringLiteral("select NOME, VALOR from COMPLEMENTO where GRUPO = ? order by ID"),
                                     {classe}, QStringLiteral("open"));
    while (c.next()) {
        LinhaAcompanha l;
        l.X = QStringLiteral("X");
        l.Valor = Decimal::FromVariant(c.value(1));
        // The cut to largura applies to the name and price together, so a long name can lose its
        // price text.
        l.Produto = (c.value(0).toString() + u' ' + l.Valor.Format(2)).left(largura);
        r << l;
    }
    QSqlQuery& a = Logon->ExecutaSql(QStringLiteral("atualiza"),
                                     QStringLiteral("select PRODUTO from ACOMPANHA where CODIGO = ? order by ID"),
                                     {codigo}, QStringLiteral("open"));
    while (a.next()) {
        LinhaAcompanha l;
        l.X = QStringLiteral("X");
        // Accompaniment rows keep the default Valor and so add nothing to Total.
        l.Produto = a.value(0).toString().left(largura);
        r << l;
    }
    return r;
}

bool Acompanha::Inclui(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return false;
    LinhaAcompanha l;
    // X is left empty, so the typed row counts as already chosen.
    l.Produto = texto.left(largura_);
    linhas << l;
    return true;
}

void Acompanha::Alterna(int linha)
{
    // An index outside the list is ignored.
    if (linha < 0 || linha >= linhas.size())
        return;
    QString& x = linhas[linha].X;
    x = x == QLatin1String("X") ? QString() : QStringLiteral("X");
}

Decimal Acompanha::Total() const
{
    // Only the chosen add-ons: "Complemento R$" summed every offered one, which
    // the confirmation then dropped from the price.
    Decimal t;
    for (const LinhaAcompanha& l : linhas)
        if (l.Escolhido())
            t += l.Valor;
    return t;
}

void Acompanha::RetiraNaoEscolhidos()
{
    // Keeps only the rows whose X is not "X".
    linhas.removeIf([](const LinhaAcompanha& l) { return !l.Escolhido(); });
}
