#include "service/FormBalcao.h"

#include "foundation/ValoresDigitados.h"

#include "closing/FormEscrever.h"
#include "foundation/Logon.h"
#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Modal.h"
#include "service/FormBalcaoInterno.h"
#include "foundation/ProductCode.h"

#include <QLabel>
#include <algorithm>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolButton>

// The touch pages: products, kits and complements of a touched group (or of a
// name search) as buttons, on the comandas page and on the counter sale.

namespace {

using Balcao::Passo;

constexpr int kPassoProduto = 75;
constexpr int kPassoComplemento = 31;
const QString kEscrever = QStringLiteral("ESCREVER");

// One button to build: what it launches and what it shows.
struct ItemToque {
    QString codigo;   // CProd's code ("*" + code for a kit)
    QString legenda;  // the caption, lines joined by "\r"
    QString foto;     // the product's picture file; empty for a kit
    bool kit = false;
};

// Buttons in a row of an area: its width (or the screen's product width) over the
// step, rounded, less one; at least one, so a narrow area still shows its buttons.
int Colunas(int largura, int passo) { return qMax(1, qRound(double(largura) / passo) - 1); }

// The picture file of a product: its code as six digits when it is a number.
QString FotoProduto(const QString& codigo)
{
    const QString c = codigo.trimmed();
    qint64 n = 0;
    const QString nome = EhInteiro(c, &n) ? PtBr::FormatFloat(u"000000", double(n)) : c;
    return QStringLiteral("C:\\Kestrom\\Bares\\imagens\\") + nome + QStringLiteral(".jpg");
}

// The area's button holder, emptied of every button.
QWidget* LimpaArea(QScrollArea* area, QList<QToolButton*>& botoes)
{
    qDeleteAll(botoes);
    botoes.clear();
    area->widget()->setMinimumHeight(0);
    return area->widget();
}

// Places the buttons row by row from the top left and lets the area scroll to the last row.
void Dispoe(QScrollArea* area, const QList<QToolButton*>& botoes, int colunas, int passoVertical)
{
    for (int i = 0; i < botoes.size(); ++i)
        botoes[i]->move((i % colunas) * kPassoProduto, (i / colunas) * passoVertical);
    const int linhas = (int(botoes.size()) + colunas - 1) / colunas;
    area->widget()->setMinimumHeight(linhas * passoVertical);
}

QToolButton* NovoBotao(QWidget* holder, const QString& nome, const QString& legenda, int largura, int altura,
                       int pontos)
{
    auto* b = new QToolButton(holder);
    b->setObjectName(nome);
    b->setText(LegendaExibida(legenda));
    b->setProperty("legenda", legenda);
    b->setFixedSize(largura, altura);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFont(QFont(QStringLiteral("Arial"), pontos));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->show();
    return b;
}

// The picture of every kit button: a stack of three plates.
QPixmap DesenhoKit()
{
    QPixmap p(40, 40);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x5d, 0x40, 0x37), 2));
    const QColor cores[] = {QColor(0xff, 0xb3, 0x00), QColor(0xef, 0x6c, 0x00), QColor(0xd8, 0x43, 0x15)};
    for (int i = 0; i < 3; ++i) {
        g.setBrush(cores[i]);
        g.drawRoundedRect(QRectF(4 + 3 * i, 24 - 9 * i, 32 - 6 * i, 10), 4, 4);
    }
    return p;
}

QList<ItemToque> Produtos(const QString& sql, const QVariant& valor, bool legendaBusca)
{
    QList<ItemToque> r;
    QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("Pesquisa"), sql, {valor}, QStringLiteral("OPEN"));
    while (q.next() && r.size() < TFormBalcao::kBotoesToque) {
        const QString codigo = q.value(0).toString();
        const QString nome = q.value(1).toString();
        ItemToque i;
        i.codigo = codigo;
        i.legenda = legendaBusca ? WrapButtonCaption(nome.left(15) + u'\r' + nome.mid(15, 15)) : WrapButtonCaption(nome);
        i.foto = FotoProduto(codigo);
        r << i;
    }
    q.finish();
    return r;
}

QList<ItemToque> Kits(int grupo)
{
    QList<ItemToque> r;
    QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("Pesquisa"),
                                     QStringLiteral("select CODIGO, NOME from KITMASTER where CLASSE = ? order by NOME"),
                                     {grupo}, QStringLiteral("OPEN"));
    while (q.next()) {
        ItemToque i;
        i.codigo = u'*' + q.value(0).toString();
        i.legenda = WrapButtonCaption(q.value(1).toString());
        i.kit = true;
        r << i;
    }
    q.finish();
    return r;
}

// The group of the first product a search found (the group's code, 0 for none).
struct Busca {
    QList<ItemToque> itens;
    std::optional<int> grupo;  // nullopt when nothing was found
};
Busca BuscaProdutos(const QString& texto)
{
    Busca b;
    b.itens = Produtos(QStringLiteral("select CODIGO, NOME from PRODUTOS where NOME like ? order by NOME"),
                       u'%' + texto + u'%', true);
    if (!b.itens.isEmpty()) {
        const QVariant g = Logon->Valor(QStringLiteral("select CLASSE from PRODUTOS where CODIGO = ?"),
                                        {b.itens.first().codigo});
        b.grupo = g.isNull() ? 0 : g.toInt();
    }
    return b;
}

}  // namespace

// ---- Building the areas ---------------------------------------------------------

void TFormBalcao::MontaToqueAreas()
{
    // The product and complement areas keep the grid of the last group touched;
    // their buttons are placed here, not by the resizing grid of the map.
    for (QScrollArea* a : {ScrollBox6, ScrollBox5, ScrollBox10, ScrollBox9}) {
        auto* holder = new QWidget;
        holder->setObjectName(a->objectName() + QStringLiteral("Botoes"));
        a->setWidget(holder);
    }
    Kits = new QToolButton(botoes->parentWidget());
    Kits->setObjectName(QStringLiteral("Kits"));
    Kits->setIcon(QIcon(DesenhoKit()));
    Kits->hide();
}

namespace {

// What differs between the two touch pages.
struct PaginaToque {
    QScrollArea *produtos, *complementos;
    QList<TFormBalcao::LinhaCProd>& cprod;
    QList<TFormBalcao::LinhaCAcomp>& cacomp;
    QList<QToolButton*>&botoesProd, &botoesAcomp;
    QChar letraProduto, letraKit, letraBusca, letraComplemento;
};

}  // namespace

static PaginaToque Pagina(TFormBalcao& f, bool balcao)
{
    if (balcao)
        return {f.ScrollBox10, f.ScrollBox9, f.CProd2, f.CAcomp2, f.BotoesProd2, f.BotoesAcomp2, u'M', u'M', u'B', u'X'};
    return {f.ScrollBox6, f.ScrollBox5, f.CProd, f.CAcomp, f.BotoesProd, f.BotoesAcomp, u'Q', u'A', u'A', u'E'};
}

// Products (and kits) as buttons of the page's product area; CProd follows them.
static void MostraProdutos(TFormBalcao& f, bool balcao, const QList<ItemToque>& itens, bool busca,
                           void (TFormBalcao::*toque)(QAbstractButton*))
{
    PaginaToque p = Pagina(f, balcao);
    QWidget* holder = LimpaArea(p.produtos, p.botoesProd);
    p.cprod.clear();
    for (const ItemToque& i : itens) {
        if (p.botoesProd.size() >= TFormBalcao::kBotoesToque)
            break;
        const QChar letra = busca ? p.letraBusca : (i.kit ? p.letraKit : p.letraProduto);
        const QString nome = letra + QString::number(p.botoesProd.size() + 1);
        QToolButton* b = NovoBotao(holder, nome, i.legenda, f.botoes->width(), f.botoes->height(), 7);
        const QPixmap foto = i.kit ? f.Kits->icon().pixmap(40, 40) : LoadJpegBitmap(i.foto);
        if (!foto.isNull()) {
            b->setIcon(QIcon(foto));
            b->setIconSize(QSize(40, 40));
            b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        }
        QObject::connect(b, &QToolButton::clicked, &f, [&f, b, toque] { (f.*toque)(b); });
        p.botoesProd << b;
        p.cprod << TFormBalcao::LinhaCProd{i.codigo, nome};
    }
    Dispoe(p.produtos, p.botoesProd, Colunas(p.produtos->width(), kPassoProduto), kPassoProduto);
}

// "ESCREVER" and the group's complements as buttons of the page's complement area.
static void MostraComplementos(TFormBalcao& f, bool balcao, int grupo, bool legendaComPreco, bool comNomeECod,
                               void (TFormBalcao::*toque)(QAbstractButton*))
{
    PaginaToque p = Pagina(f, balcao);
    QWidget* holder = LimpaArea(p.complementos, p.botoesAcomp);
    p.cacomp.clear();
    const auto adiciona = [&](const QString& legenda, int pontos, TFormBalcao::LinhaCAcomp linha) {
        const QString nome = p.letraComplemento + QString::number(p.botoesAcomp.size() + 1);
        QToolButton* b = NovoBotao(holder, nome, legenda, f.botoes->width(), 30, pontos);
        QObject::connect(b, &QToolButton::clicked, &f, [&f, b, toque] { (f.*toque)(b); });
        linha.botao = nome;
        p.botoesAcomp << b;
        p.cacomp << linha;
    };
    adiciona(kEscrever, 7, {kEscrever, {}, Decimal(), 0, kEscrever});
    QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("Pesquisa"),
                                     QStringLiteral("select CODIGO, NOME, VALOR from COMPLEMENTO where GRUPO = ? "
                                                    "order by ID"),
                                     {grupo}, QStringLiteral("OPEN"));
    while (q.next() && p.botoesAcomp.size() < TFormBalcao::kBotoesToque) {
        const QString nome = q.value(1).toString();
        const Decimal valor = Decimal::FromVariant(q.value(2));
        QString legenda = nome;
        if (legendaComPreco && valor > Decimal())
            legenda += u'\n' + QStringLiteral("R$") + PtBr::FormatFloat(u"0.00", valor);
        TFormBalcao::LinhaCAcomp linha{nome, {}, valor, 0, {}};
        if (comNomeECod) {
            linha.Cod = q.value(0).toInt();
            linha.Nome = nome.left(18);
        }
        adiciona(legenda, 8, linha);
    }
    q.finish();
    Dispoe(p.complementos, p.botoesAcomp, Colunas(LarguraProdutos, 66), kPassoComplemento);
}

// ---- Touching a group --------------------------------------------------------------

// The group's products, then its kits, then its complements; the counter page
// shows the complements' prices on their buttons.
static void TocaGrupo(TFormBalcao& f, bool balcao, QAbstractButton* botao)
{
    const int grupo = botao->property("codigo").toInt();
    Passo([&] {
        QList<ItemToque> itens = Produtos(
            QStringLiteral("select CODIGO, NOME from PRODUTOS where CLASSE = ? order by NOME"), grupo, false);
        itens += Kits(grupo);
        MostraProdutos(f, balcao, itens, false, balcao ? &TFormBalcao::mensProd2 : &TFormBalcao::mensProd);
        MostraComplementos(f, balcao, grupo, balcao, !balcao, balcao ? &TFormBalcao::mensAcomp2 : &TFormBalcao::mensAcomp);
    });
}

void TFormBalcao::mensGrupo(QAbstractButton* botao) { TocaGrupo(*this, false, botao); }

void TFormBalcao::mensGrupo2(QAbstractButton* botao) { TocaGrupo(*this, true, botao); }

// ---- Searching by name -----------------------------------------------------------------

void TFormBalcao::SpeedButton26Click()
{
    const QString texto = Edit15->text().trimmed();
    if (texto.isEmpty())
        return;
    Edit15->clear();
    Passo([&] {
        const Busca b = BuscaProdutos(texto);
        MostraProdutos(*this, false, b.itens, true, &TFormBalcao::mensProd);
        if (b.grupo)
            MostraComplementos(*this, false, *b.grupo, true, false, &TFormBalcao::mensAcomp);
    });
}

void TFormBalcao::SpeedButton27Click()
{
    const QString texto = Edit43->text().trimmed();
    if (texto.isEmpty()) {
        Edit43->setText(QStringLiteral("informar nome"));
        return;
    }
    Edit43->clear();
    Passo([&] {
        const Busca b = BuscaProdutos(texto);
        MostraProdutos(*this, true, b.itens, true, &TFormBalcao::mensProd2);
        int grupo = 0;
        if (b.grupo && !Logon->Valor(QStringLiteral("select CODIGO from TIPOS where CODIGO = ?"), {*b.grupo}).isNull())
            grupo = *b.grupo;
        MostraComplementos(*this, true, grupo, true, true, &TFormBalcao::mensAcomp2);
    });
}

// ---- Touching a product ----------------------------------------------------------------

void TFormBalcao::mensProd(QAbstractButton* botao)
{
    const auto linha = std::find_if(CProd.cbegin(), CProd.cend(),
                                    [botao](const LinhaCProd& l) { return l.botao == botao->objectName(); });
    if (linha == CProd.cend())
        return;
    // Launched as if typed: unresolved until the code field is left.
    Edit3->setText(linha->codigo);
    Label9->setText(kDigiteZero);
    ProdutoAtual.reset();
    Passo([&] {
        QSqlQuery& q = Logon->ExecutaSql(QStringLiteral("Pesquisa"),
                                         QStringLiteral("select PRODUTO from ACOMPANHA where CODIGO = ? order by ID"),
                                         {linha->codigo}, QStringLiteral("OPEN"));
        while (q.next()) {
            LinhaAcompanha a;
            a.X = QStringLiteral("X");
            a.Produto = q.value(0).toString().left(20);
            Acompanha.linhas << a;
        }
        q.finish();
    });
    MostraAcompanha();
    if (!Acompanha.linhas.isEmpty())
        DBGrid4->show();
    Edit3->setFocus();
}

void TFormBalcao::mensProd2(QAbstractButton* botao)
{
    const auto linha = std::find_if(CProd2.cbegin(), CProd2.cend(),
                                    [botao](const LinhaCProd& l) { return l.botao == botao->objectName(); });
    if (linha == CProd2.cend())
        return;
    Edit16->setText(linha->codigo);
    Edit28->clear();
    Label78->setText(QStringLiteral("0,00"));
    Edit28->setFocus();
}

// ---- Touching a complement ----------------------------------------------------------------

bool TFormBalcao::ComplementoTocado(const QList<LinhaCAcomp>& lista, QAbstractButton* botao, QString* texto,
                                    Decimal* valor, int* codigo)
{
    const auto linha = std::find_if(lista.cbegin(), lista.cend(),
                                    [botao](const LinhaCAcomp& l) { return l.botao == botao->objectName(); });
    if (linha != lista.cend() && linha->codigo == kEscrever) {
        TFormEscrever e(this);
        if (Modal::Run(e) != QDialog::Accepted)
            return false;
        *texto = e.Edit1->text().trimmed();
        // The amount typed is read by the one money reader, never taken as zero.
        if (const QString r = ValoresDigitados::LeNumero(QStringLiteral("Valor"), e.Edit2->text(), valor);
            !r.isEmpty()) {
            Dialogs::Notice(r);
            return false;
        }
        *codigo = 0;
        return !texto->isEmpty() || !valor->IsZero();
    }
    // A price on a second line of the caption stays on the same line of the item.
    *texto = botao->property("legenda").toString().replace(u'\n', u' ').replace(u'\r', u' ').simplified();
    *valor = linha != lista.cend() ? linha->Valor : Decimal();
    *codigo = linha != lista.cend() ? linha->Cod : 0;
    return true;
}

void TFormBalcao::mensAcomp(QAbstractButton* botao)
{
    LinhaAcompanha a;
    if (!ComplementoTocado(CAcomp, botao, &a.Produto, &a.Valor, &a.Codigo))
        return;
    Acompanha.linhas << a;  // chosen: X stays empty
    if (Edit6->text().trimmed() == QLatin1String("0"))
        Edit6->setText(QStringLiteral("1"));
    MostraAcompanha();
    DBGrid4->show();
    BotaoacompClick();
}

void TFormBalcao::mensAcomp2(QAbstractButton* botao)
{
    QString texto;
    Decimal valor;
    int codigo = 0;
    if (!ComplementoTocado(CAcomp2, botao, &texto, &valor, &codigo))
        return;
    Edit28->setText(Edit28->text().isEmpty() ? texto : Edit28->text() + u'/' + texto);
    if (const std::optional<Decimal> antes = Decimal::Parse(Label78->text()))
        Label78->setText(PtBr::FormatFloat(u"0.00", *antes + valor));
}
