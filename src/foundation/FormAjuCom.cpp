/*
 * Shows a fixed, read-only help text on building compositions, with a Retornar button that accepts
 * the dialog. The text is built by joining its lines with newlines into one plain string.
 */
#include "foundation/FormAjuCom.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormAjuCom::TFormAjuCom(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Ajuda - Como utilizar a composição de Pratos / drinks"));
    resize(560, 420);
    auto* lay = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setPlainText(QStringList{
        QStringLiteral("COMPOSIÇÃO DE PRATOS / DRINKS / KITS"),
        QString(),
        QStringLiteral("1 - Clique em \"Novo Kit\" e informe o codigo da composição."),
        QStringLiteral("    O codigo pode ser um numero ou uma palavra. Exemplo para os"),
        QStringLiteral("    tamanhos de pizza: P01 (pizza pequena), M02 (pizza media)."),
        QStringLiteral("2 - Informe o nome, o valor de venda e a impressora da cozinha"),
        QStringLiteral("    e clique em \"Confirma\"."),
        QStringLiteral("3 - Clique em \"Incluir/Alterar Composição\" e, para cada produto"),
        QStringLiteral("    usado, clique em \"Novo Prod\", informe o codigo do produto e"),
        QStringLiteral("    a quantidade usada em uma unidade da composição, e confirme."),
        QString(),
        QStringLiteral("A cada venda da composição, as quantidades dos produtos que a"),
        QStringLiteral("compõem são baixadas do estoque.")}
                            .join(QLatin1Char('\n')));
    // Stretch 1 gives the memo all the extra height, so it grows with the window while the button
    // keeps its natural size.
    lay->addWidget(Memo1, 1);
    BitBtn1 = new QPushButton(QStringLiteral("Retornar"), this);
    lay->addWidget(BitBtn1);
    // Retornar accepts rather than rejects, but the dialog gives back no value either way.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}
