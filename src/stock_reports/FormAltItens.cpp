/*
 * Opens the item-insertion dialog under a different title, pre-filled from an existing order item,
 * and stores that item's ID in substitui_.
 */
#include "stock_reports/FormAltItens.h"

#include "stock_reports/CamposEstoque.h"

#include <QLineEdit>

TFormAltItens::TFormAltItens(int pedido, const Compras::Item& item, QWidget* parent)
    : TFormInsItens(pedido, QStringLiteral(".: Alterar Itens :."), QStringLiteral("Alterar Itens no Pedido"), parent)
{
    substitui_ = item.id;
    Edit1->setText(item.codigo);
    Edit3->setText(CamposEstoque::Quantia(item.custo));
    Edit2->setText(item.quant.FormatTrim());
    Edit4->setText(QString::number(item.icm));
    Edit5->setText(QString::number(item.ipi));
}
