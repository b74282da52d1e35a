#include "foundation/ProductCode.h"

#include "foundation/Logon.h"
#include "foundation/PontoDecimal.h"
#include "foundation/ProdutoCodigo.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "foundation/SharedRoutines.h"
#include "foundation/ValoresDigitados.h"

#include <QSqlQuery>
#include <limits>

namespace {

using Tipo = ItemCodigo::Tipo;

const QString kEtiquetaInvalida = QStringLiteral("Etiqueta de balança inválida: o valor não é um número.");

ItemCodigo Recusa(const QString& codigoCampo, const QString& mensagem)
{
    ItemCodigo r;
    r.tipo = Tipo::Recusado;
    r.codigo = codigoCampo;
    r.preco.mensagens << mensagem;
    return r;
}

// Refusals of the comanda page empty the code field; the other screens keep it.
QString CampoRecusado(Tela tela, const QString& codigo)
{
    return tela == Tela::Comanda ? QString() : codigo;
}

// The product found by the code field, as each screen proposes it.
void PropoeProduto(ItemCodigo& r, const Produto& p, const QString& codigo, const ContextoCodigo& c)
{
    r.tipo = Tipo::Produto;
    r.produto = p;
    r.codigo = p.codigo.trimmed();
    r.preco.cozinha = p.clas.trimmed();
    switch (c.tela) {
    case Tela::Comanda:
        r.acompanhamentos += AcompanhamentosOferecidos(p.classe, codigo, 20);
        r.preco.mostraTamanhos = r.preco.focoTamanhos = p.TemTamanhos();
        r.nome = p.nome.left(30);
        r.preco.valor = PrecoComTamanho(p, c.primeiroTamanho, c.promocao, r.preco.mostraTamanhos);
        // A composed product carries the mark into the item row, where the stock-out reads it.
        if (p.Composto())
            r.codigo.prepend(u'*');
        break;
    case Tela::Balcao:
        // The counter shows sizes only for a product with a large size; the others,
        // a list not on screen, are sold at their price rule.
        r.preco.mostraTamanhos = r.preco.focoTamanhos = p.vgrande > Decimal();
        r.nome = p.nome.left(30);
        r.preco.valor = PrecoComTamanho(p, c.primeiroTamanho, c.promocao, r.preco.mostraTamanhos);
        break;
    case Tela::Delivery:
        r.acompanhamentos += AcompanhamentosOferecidos(p.classe, codigo, 35);
        r.preco.mostraTamanhos = r.preco.focoTamanhos = p.TemTamanhos();
        r.nome = p.nome;
        r.preco.valor = PrecoProduto(p, false);
        r.quantidade = Decimal::FromInt(1);
        break;
    }
}

// A scale label: the product it names, weighed by the amount over the price.
// A product without a price gets a notice instead of a division by zero.
ItemCodigo ResolveEtiqueta(const QString& etiqueta, const ContextoCodigo& c)
{
    const QString codigo = CodigoEtiqueta(etiqueta);
    const std::optional<Produto> p = LeProduto(codigo);
    if (!p)
        return Recusa(CampoRecusado(c.tela, etiqueta), MensagemNaoLocalizado(c.tela));
    const std::optional<Decimal> valor = ValorEtiqueta(etiqueta);
    if (!valor)
        return Recusa(CampoRecusado(c.tela, etiqueta), kEtiquetaInvalida);
    const Decimal preco = PrecoProduto(*p, c.promocao && c.tela != Tela::Delivery);
    const std::optional<Decimal> quantidade = QuantidadeEtiqueta(*valor, preco);
    if (!quantidade)
        return Recusa(CampoRecusado(c.tela, etiqueta), MensagemEtiquetaSemPreco(codigo));

    ItemCodigo r;
    if (c.tela == Tela::Delivery) {
        // The delivery order only names, prices and weighs a label.
        r.tipo = Tipo::Produto;
        r.produto = p;
        r.codigo = codigo;
        r.nome = p->nome.left(30);
        r.preco.valor = preco;
    } else {
        PropoeProduto(r, *p, codigo, c);
        // The label's weight was reckoned on this price: amount = weight x price.
        r.preco.valor = preco;
    }
    r.quantidade = quantidade;
    return r;
}

// A name on one line: a fraction's display text ends in CR LF.
QString UmaLinha(QString nome)
{
    while (nome.endsWith(u'\n') || nome.endsWith(u'\r'))
        nome.chop(1);
    return nome;
}

ItemCodigo ResolveFracao(const QString& codigo, const QString& descricao, bool doDialogo,
                         const ContextoCodigo& c)
{
    ItemCodigo r;
    r.tipo = Tipo::Fracao;
    r.codigo = codigo;
    // A fraction typed as "/2/4/" is named as the dialog names it, on every screen:
    // named by one flavour, the kitchen bakes a whole pizza of it.
    r.nome = doDialogo ? descricao : DescricaoFracaoDigitada(codigo);
    const QString primeiro = SeisDigitos(SaboresFracao(codigo).codigo[0]);
    const std::optional<Produto> p = LeProduto(primeiro);
    if (c.tela == Tela::Delivery) {
        // The delivery order needs its first flavour and offers that flavour's add-ons.
        if (!p)
            return Recusa(codigo, MensagemNaoLocalizado(c.tela));
        // Its name is a field of one line.
        r.nome = UmaLinha(r.nome);
        r.quantidade = Decimal::FromInt(1);
    }
    // The dialog's fraction offers the complements of its first flavour's group; the
    // accompaniments are looked up by the fraction code, which names no product.
    if (p && (doDialogo || c.tela == Tela::Delivery) && c.tela != Tela::Balcao)
        r.acompanhamentos = AcompanhamentosOferecidos(p->classe, codigo, c.tela == Tela::Delivery ? 35 : 20);
    r.preco = PrecificaFracao(codigo, OpcoesFracao::Entrada(c.tela, c.opcoesSCC4, c.primeiroTamanho));
    return r;
}

ItemCodigo Pesquisa(const ContextoCodigo& c)
{
    ItemCodigo r;
    r.tipo = Tipo::Pesquisa;
    r.codigo = PesquisaProduto(c.escolheProduto);
    return r;
}

ItemCodigo ResolveComanda(QString code, const QString& descricao, bool doDialogo, const ContextoCodigo& c)
{
    code = TiraAcento(code);
    if (code.startsWith(u'*'))
        code = code.mid(1, 14).trimmed();
    if (EhEtiqueta(code))
        return ResolveEtiqueta(code, c);
    code = code.trimmed();
    if (code == QLatin1String("C")) {
        ItemCodigo r;
        r.tipo = Tipo::Cozinha;
        return r;
    }
    if (code.isEmpty())
        return {};
    code = SeisDigitosCurto(code);
    if (code.startsWith(u'/'))
        return ResolveFracao(code, descricao, doDialogo, c);
    if (code == QLatin1String("0") || code == QLatin1String("000000"))
        return Pesquisa(c);
    const std::optional<Produto> p = LeProduto(code);
    if (!p)
        return Recusa(QString(), MensagemNaoLocalizado(c.tela));
    ItemCodigo r;
    PropoeProduto(r, *p, code, c);
    return r;
}

ItemCodigo ResolveBalcao(QString code, const QString& descricao, bool doDialogo, const ContextoCodigo& c)
{
    if (code.isEmpty())
        return {};
    if (code == QLatin1String("0"))
        return Pesquisa(c);
    code = SeisDigitosCurto(code);
    if (EhEtiqueta(code))
        return ResolveEtiqueta(code, c);
    if (code.startsWith(u'/'))
        return ResolveFracao(code, descricao, doDialogo, c);
    std::optional<Produto> p = LeProduto(code);
    if (!p && code.size() > 1 && code.startsWith(u'*')) {
        const std::optional<Kit> kit = LeKit(code.mid(1, 20).trimmed());
        if (!kit)
            return Recusa(code, QStringLiteral("      Prato não Localizado        "));
        ItemCodigo r;
        r.tipo = Tipo::Kit;
        r.codigo = u'*' + kit->codigo.trimmed();
        r.nome = kit->nome.left(30);
        r.preco.valor = kit->valot.Rounded(2);
        qint64 impressora = 0;
        r.preco.cozinha = EhInteiro(kit->impfiscal, &impressora) ? QString::number(impressora)
                                                                 : kit->impfiscal.trimmed();
        return r;
    }
    if (!p)
        return Recusa(code, MensagemNaoLocalizado(c.tela));
    ItemCodigo r;
    PropoeProduto(r, *p, code, c);
    return r;
}

ItemCodigo ResolveDelivery(QString code, const QString& descricao, bool doDialogo, const ContextoCodigo& c)
{
    // The chosen code is resolved at once.
    if (code == QLatin1String("0"))
        code = PesquisaProduto(c.escolheProduto);
    if (EhEtiqueta(code))
        return ResolveEtiqueta(code, c);
    code = SeisDigitosCurto(code);
    if (code.isEmpty())
        return {};
    if (code.startsWith(u'/'))
        return ResolveFracao(code, descricao, doDialogo, c);
    const std::optional<Produto> p = LeProduto(code);
    if (!p)
        return Recusa(code, MensagemNaoLocalizado(c.tela));
    ItemCodigo r;
    PropoeProduto(r, *p, code, c);
    return r;
}

}  // namespace

Fracao MontaFracao(const QStringList& codigos, const QStringList& nomes)
{
    QStringList cods, noms;
    for (int i = 0; i < codigos.size(); ++i) {
        if (codigos[i].trimmed().isEmpty())
            continue;
        cods << ProdutoCodigo::SemZeros(codigos[i]);
        noms << nomes.value(i);
    }
    Fracao f;
    f.sabores = int(cods.size());
    if (f.sabores == 1) {
        f.codigo = cods[0];
        f.linha = noms[0];
    } else if (f.sabores > 1) {
        f.codigo = QLatin1Char('/') + cods.join(u'/') + QLatin1Char('/');
        const QString parte = QStringLiteral("1/%1-").arg(f.sabores);
        f.linha = parte + noms.join(QLatin1Char(' ') + parte);
    }
    return f;
}

QString DescricaoFracao(const Fracao& f) { return f.sabores > 0 ? f.linha + QStringLiteral("\r\n") : QString(); }

QString DescricaoFracaoDigitada(const QString& codigo)
{
    const Sabores sabores = SaboresFracao(codigo);
    QStringList codigos, nomes;
    for (const QString& s : sabores.codigo) {
        const QString sabor = SeisDigitos(s);
        QString nome = sabor;
        if (const std::optional<Produto> p = sabor.isEmpty() ? std::nullopt : LeProduto(sabor))
            nome = p->nome;
        else if (sabor.startsWith(u'*'))
            if (const std::optional<Kit> k = LeKit(sabor.mid(1).trimmed()))
                nome = k->nome;
        codigos << sabor;
        nomes << nome;
    }
    return DescricaoFracao(MontaFracao(codigos, nomes));
}

QString NomeComTamanho(const QString& entrada, const QString& nome, const QString& separador)
{
    // One line: a fraction's display text ends in CR LF, and a ticket that cuts the
    // longer name at its width sent the CR alone to the kitchen's printer.
    return NomeTamanho(entrada) + separador + UmaLinha(nome);
}

bool VendidoPorTamanho(const QString& codigo, const Produto* produto)
{
    const QString c = codigo.trimmed();
    if (!c.startsWith(u'/'))
        return produto && produto->TemTamanhos();
    // A fraction is priced by the size chosen as soon as one flavour has sizes.
    for (const QString& s : SaboresFracao(c).codigo) {
        const QString sabor = SeisDigitos(s);
        if (sabor.isEmpty() || sabor.startsWith(u'*'))
            continue;
        if (const std::optional<Produto> p = LeProduto(sabor); p && p->TemTamanhos())
            return true;
    }
    return false;
}

QString TamanhoDoNome(const QString& nome, const QStringList& tamanhos)
{
    // The longest name that fits: "GRANDE FAMILIA  X" is no "GRANDE".
    QString achado;
    qsizetype comprimento = 0;
    for (const QString& entrada : tamanhos) {
        const QStringView t = NomeTamanho(QStringView(entrada));
        if (t.isEmpty() || t.size() <= comprimento)
            continue;
        // Compared in place: a report names tens of thousands of rows by it.
        if (!nome.startsWith(t))
            continue;
        for (const QString& sep : {kSeparadorTamanho, QStringLiteral("-")})
            if (QStringView(nome).sliced(t.size()).startsWith(sep)) {
                achado = entrada;
                comprimento = t.size();
                break;
            }
    }
    return achado;
}

QString NomeVendido(const QString& codigo, const QString& historico, const QString& nomeProduto,
                    const QStringList& tamanhos)
{
    if (codigo.trimmed().startsWith(u'/') || !TamanhoDoNome(historico, tamanhos).isEmpty())
        return historico;
    return nomeProduto;
}

bool Produto::TemTamanhos() const
{
    return vgrande > Decimal() || vfamilia > Decimal() || vpequena > Decimal();
}

std::optional<Produto> LeProduto(const QString& codigo)
{
    QSqlQuery& q = Logon->ExecutaSql(
        QStringLiteral("produtos"),
        QStringLiteral("select CODIGO, NOME, CLAS, CLASSE, VALOR, CUBAGEM, PESO, VFAMILIA, VGRANDE, VPEQUENA, "
                       "COMPOSICAO from PRODUTOS where CODIGO = ?"),
        {codigo}, QStringLiteral("open"));
    if (!q.next())
        return std::nullopt;
    Produto p;
    p.codigo = q.value(0).toString();
    p.nome = q.value(1).toString();
    p.clas = q.value(2).toString();
    p.classe = q.value(3).toInt();
    p.valor = Decimal::FromVariant(q.value(4));
    p.cubagem = Decimal::FromVariant(q.value(5));
    p.peso = Decimal::FromVariant(q.value(6));
    p.vfamilia = Decimal::FromVariant(q.value(7));
    p.vgrande = Decimal::FromVariant(q.value(8));
    p.vpequena = Decimal::FromVariant(q.value(9));
    p.composicao = q.value(10).toString().trimmed();
    return p;
}

std::optional<Kit> LeKit(const QString& codigo)
{
    QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("KitMaster"),
                                     QStringLiteral("select CODIGO, NOME, VALOT, IMPFISCAL from KITMASTER "
                                                    "where CODIGO = ?"),
                                     {codigo}, QStringLiteral("open"));
    if (!q.next())
        return std::nullopt;
    Kit k;
    k.codigo = q.value(0).toString();
    k.nome = q.value(1).toString();
    k.valot = Decimal::FromVariant(q.value(2));
    k.impfiscal = q.value(3).toString();
    return k;
}

bool EhInteiro(const QString& texto, qint64* valor)
{
    const QString t = texto.trimmed();
    qsizetype i = (t.startsWith(u'-') || t.startsWith(u'+')) ? 1 : 0;
    if (i >= t.size())
        return false;
    qint64 v = 0;
    for (; i < t.size(); ++i) {
        const QChar ch = t[i];
        if (ch < u'0' || ch > u'9')
            return false;
        v = v * 10 + (ch.unicode() - u'0');
        if (v > qint64(std::numeric_limits<qint32>::max()) + 1)
            return false;
    }
    if (t.startsWith(u'-'))
        v = -v;
    if (v > std::numeric_limits<qint32>::max())
        return false;
    if (valor)
        *valor = v;
    return true;
}

QString SeisDigitos(const QString& codigo)
{
    qint64 v = 0;
    if (!EhInteiro(codigo, &v))
        return codigo.trimmed();
    const QString digits = QString::number(v < 0 ? -v : v).rightJustified(6, u'0');
    return v < 0 ? u'-' + digits : digits;
}

QString SeisDigitosCurto(const QString& codigo)
{
    const QString t = codigo.trimmed();
    return t.size() < 6 ? SeisDigitos(t) : t;
}

bool EhEtiqueta(const QString& codigo)
{
    return codigo.size() == 13 && codigo.startsWith(u'2');
}

QString CodigoEtiqueta(const QString& etiqueta)
{
    return SeisDigitos(etiqueta.mid(1, 4));
}

std::optional<Decimal> ValorEtiqueta(const QString& etiqueta)
{
    const std::optional<Decimal> v = Decimal::Parse(etiqueta.mid(7, 5));
    if (!v)
        return std::nullopt;
    return *v / Decimal::FromInt(100);
}

std::optional<Decimal> QuantidadeEtiqueta(Decimal valor, Decimal preco)
{
    if (preco.IsZero())
        return std::nullopt;
    return valor / preco;
}

QString TextoQuantidade(Decimal quantidade)
{
    return AlinhaDireita(QStringLiteral("#0.000"), 8, quantidade);
}

Decimal QuantidadeDigitada(const QString& texto)
{
    const std::optional<Decimal> q = PontoDecimal::LeMilesimos(texto);
    return (!q || q->IsZero()) ? Decimal::FromInt(1) : *q;
}

std::optional<Decimal> QuantidadeCampo(const QString& texto, QString* erro)
{
    if (texto.trimmed().isEmpty())
        return Decimal::FromInt(1);
    // A quantity's lone point is its decimal comma; what no field rule reads gets
    // the price field's message for letters.
    std::optional<Decimal> q = PontoDecimal::LeMilesimos(texto);
    if (!q)
        q = ValoresDigitados::NumeroCampo(texto, erro);
    if (!q)
        return std::nullopt;
    if (*q > kQuantidadeMaxima) {
        *erro = QStringLiteral("Quantidade acima do permitido: o máximo é %1.").arg(kQuantidadeMaxima.Format(3));
        return std::nullopt;
    }
    // A negative launch would lower the bill without the supervisor, the right and
    // the LOG row that deleting an item asks: reductions go through that dialog.
    if (*q < Decimal()) {
        *erro = QStringLiteral("Quantidade negativa não é aceita: para retirar um item use a exclusão de itens.");
        return std::nullopt;
    }
    // A typed 0 is no launch; only an empty field means one.
    if (q->IsZero()) {
        *erro = QStringLiteral("Quantidade zero não é aceita.");
        return std::nullopt;
    }
    return *q;
}

QString PesquisaProduto(const EscolheProduto& escolhe)
{
    CodigoEscolhido.clear();
    DescricaoEscolhida.clear();
    return escolhe ? escolhe().trimmed() : QString();
}

EscolhaFracao PedeFracao(const EscolheFracao& escolhe)
{
    CodigoEscolhido.clear();
    DescricaoEscolhida.clear();
    if (!escolhe)
        return {};
    EscolhaFracao e = escolhe();
    e.codigo = e.codigo.trimmed();
    if (e.codigo.isEmpty())
        e.descricao.clear();
    return e;
}

ItemCodigo ResolveCodigo(const QString& texto, const ContextoCodigo& c)
{
    QString code = texto.trimmed();
    QString descricao;
    bool doDialogo = false;
    if (code == QLatin1String("/")) {
        const EscolhaFracao e = PedeFracao(c.escolheFracao);
        // A dialog closed without flavours launches nothing.
        if (e.codigo.isEmpty())
            return {};
        code = e.codigo;
        descricao = e.descricao;
        doDialogo = true;
    }
    switch (c.tela) {
    case Tela::Comanda:
        return ResolveComanda(code, descricao, doDialogo, c);
    case Tela::Balcao:
        return ResolveBalcao(code, descricao, doDialogo, c);
    case Tela::Delivery:
        return ResolveDelivery(code, descricao, doDialogo, c);
    }
    return {};
}

QString MensagemNaoLocalizado(Tela tela)
{
    switch (tela) {
    case Tela::Comanda:
        return QStringLiteral(
            "               Produto não Localizado          \r   se estiver usando uma composição, não esquecer\r"
            " de colocar antes do codigo o numero * [asterisco] antes do codigo \r"
            "               que identifica a composição do Kit");
    case Tela::Balcao:
        return QStringLiteral(
            "               Produto não Localizado          \r   se estiver usando uma composição, não esquecer\r"
            " de colocar antes do codigo o numero 0 [Zero] antes do codigo \r"
            "               que identifica a composição do Kit");
    case Tela::Delivery:
        return QStringLiteral("        Produto Nao Localizado          ");
    }
    return {};
}

QString MensagemEtiquetaSemPreco(const QString& codigo)
{
    return QStringLiteral("Produto %1 sem preço cadastrado: a quantidade da etiqueta da balança não pode ser "
                          "calculada.")
        .arg(codigo);
}
