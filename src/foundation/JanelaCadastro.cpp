/*
 * Small builders for register windows: a larger bold title, a row of buttons, text-only tool
 * buttons, a four-arrow navigator and a radio-button group box. BuscaComNovo lets a window offer a
 * "Novo" button to the next search dialog built. Constructing one stores it in a single global
 * slot. BotaoNovoDaBusca takes the offer and empties the slot, so one offer serves one search. A
 * click marks the offer as requested and accepts the dialog. The offer must exist before the
 * search is built and outlive it.
 */
#include "foundation/JanelaCadastro.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <utility>

namespace Cadastro {

QLabel* Titulo(const QString& texto, QWidget* parent)
{
    auto* l = new QLabel(texto, parent);
    QFont f = l->font();
    // Four points above the label's default size.
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    l->setFont(f);
    return l;
}

QHBoxLayout* Botoes(const QList<QWidget*>& botoes)
{
    auto* lay = new QHBoxLayout;
    for (QWidget* b : botoes)
        lay->addWidget(b);
    return lay;
}

void LegendasComando(QToolButton* novo, QToolButton* exclui, QToolButton* retorna)
{
    novo->setText(QStringLiteral("Novo"));
    exclui->setText(QStringLiteral("Excluir"));
    retorna->setText(QStringLiteral("Retornar"));
}

QToolButton* BotaoRapido(const QString& texto, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(texto);
    // NoFocus leaves keyboard focus in the field being edited when the button is clicked.
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(80);
    return b;
}

namespace {
BuscaComNovo* g_ofertaNovo = nullptr;
}

BuscaComNovo::BuscaComNovo() { g_ofertaNovo = this; }

BuscaComNovo::~BuscaComNovo()
{
    // The slot is cleared only if it still holds this offer; a newer offer stays.
    if (g_ofertaNovo == this)
        g_ofertaNovo = nullptr;
}

QPushButton* BotaoNovoDaBusca(QDialog* busca, QBoxLayout* lay)
{
    BuscaComNovo* oferta = std::exchange(g_ofertaNovo, nullptr);
    if (!oferta)
        return nullptr;
    auto* b = new QPushButton(QStringLiteral("&Novo"), busca);
    b->setAutoDefault(false);
    b->setToolTip(QStringLiteral("Cadastrar um registro novo"));
    // The offer lives in the opener's scope, which outlasts the modal search.
    QObject::connect(b, &QPushButton::clicked, busca, [oferta, busca] {
        oferta->pedido_ = true;
        busca->accept();
    });
    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    baixo->addWidget(b);
    lay->addLayout(baixo);
    return b;
}

QWidget* Navegador(QWidget* parent, std::function<void(int botao)> clique)
{
    auto* nav = new QWidget(parent);
    auto* lay = new QHBoxLayout(nav);
    lay->setContentsMargins(0, 0, 0, 0);
    // The callback receives the button's position: 0 for "|<" through 3 for ">|".
    const char* const setas[] = {"|<", "<", ">", ">|"};
    for (int i = 0; i < 4; ++i) {
        QToolButton* b = BotaoRapido(QLatin1String(setas[i]), nav);
        b->setMinimumWidth(32);
        lay->addWidget(b);
        QObject::connect(b, &QToolButton::clicked, nav, [clique, i] { clique(i); });
    }
    lay->addStretch(1);
    return nav;
}

RadioGroup::RadioGroup(const QString& titulo, const QStringList& itens, int colunas, QWidget* parent)
    : QGroupBox(titulo, parent)
{
    auto* lay = new QGridLayout(this);
    for (int i = 0; i < itens.size(); ++i) {
        auto* b = new QRadioButton(itens[i], this);
        // Items are placed row by row: with 2 columns, item 3 goes to row 1, column 1. A column
        // count of 0 or below counts as 1.
        lay->addWidget(b, i / qMax(1, colunas), i % qMax(1, colunas));
        botoes << b;
    }
}

int RadioGroup::ItemIndex() const
{
    for (int i = 0; i < botoes.size(); ++i)
        if (botoes[i]->isChecked())
            return i;
    // -1 when no button is checked.
    return -1;
}

void RadioGroup::SetItemIndex(int i)
{
    // An index out of range leaves the current choice unchanged.
    if (i >= 0 && i < botoes.size())
        botoes[i]->setChecked(true);
}
}  // namespace Cadastro
