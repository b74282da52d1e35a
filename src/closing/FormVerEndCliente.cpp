/*
 * Shows a read-only customer card. LeCartaoCliente reads one CLIENTES row by its code, and the
 * dialog's constructor then lays out one selectable plain-text label for each field. The query
 * runs once, in the constructor, through the shared Logon, so the card is a snapshot and does not
 * refresh while it is open.
 */
#include "closing/FormVerEndCliente.h"

#include "foundation/Logon.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CartaoCliente LeCartaoCliente(const QVariant& codigo, TLogon& logon)
{
    // A null or blank code returns the all-empty card without querying, so a table with no
    // customer shows empty labels.
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty())
        return {};
    QSqlQuery& q = logon.ExecutaSql(
        QStringLiteral("clientes"),
        QStringLiteral("select nome, endereco, cidade, estado, fax, ref from clientes where codigo = ? order by id"),
        {codigo}, QStringLiteral("open"));
    // When several rows share the code, "order by id" makes the lowest id win; no row at all gives
    // the empty card.
    if (!q.next())
        return {};
    // The fields are filled in select order, so the FAX column lands in fone and REF in
    // referencia.
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
            q.value(3).toString(), q.value(4).toString(), q.value(5).toString()};
}

TFormVerEndCliente::TFormVerEndCliente(const QVariant& codigoCliente, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(".: Cadastro do Cliente :."));
    const CartaoCliente c = LeCartaoCliente(codigoCliente, *Logon);
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const auto linha = [&](const char* rotulo, const QString& valor) {
        auto* l = new QLabel(valor, this);
        // Plain text keeps a stored value that looks like markup from being rendered as rich text.
        l->setTextFormat(Qt::PlainText);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(QString::fromUtf8(rotulo), l);
        return l;
    };
    LabelNome = linha("Nome", c.nome);
    LabelEndereco = linha("Endereço", c.endereco);
    LabelCidade = linha("Cidade", c.cidade);
    LabelEstado = linha("Estado", c.estado);
    LabelFone = linha("Fone", c.fone);
    LabelReferencia = linha("Referência", c.referencia);
    lay->addLayout(form);
    BitBtn1 = new QPushButton(QStringLiteral("&Retornar"), this);
    lay->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}
