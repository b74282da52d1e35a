#pragma once
#include "closing/ItensComanda.h"

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

// "Exclui Lançamento Comanda": takes items, or part of their quantity, off a
// comanda as compensating rows, with one audit row each and an optional note.
// Opened by ComandoExcluiItem.
class TFormExcItemCom : public QDialog {
    Q_OBJECT
public:
    explicit TFormExcItemCom(QWidget* parent = nullptr);

    QLabel* Label5;          // the comanda
    QLabel* Label7;          // unit price of the item in hand
    QLabel* Label8;          // its name
    QTableWidget* DBGrid1;   // the groups
    QLabel* DBText1;         // name of the current group
    QLabel* DBText2;         // waiter of the current group
    QLineEdit* Edit2;        // "Quantidade"
    QLineEdit* Edit1;        // "Motivo"
    QToolButton* SpeedButton1;  // "&Excluir": marks the current group
    QPushButton* BitBtn2;    // "Confirmar"
    QPushButton* BitBtn1;    // "Retornar"

    QList<GrupoExclusao> Mesa;  // the comanda's groups, in name order
    ItemClicado Clicado;        // the item clicked on the service screen: the list starts on its group
    QString Operador;           // who authorised the deletion, for the LOG rows
    bool Excluido = false;      // set once reductions were booked

    static const QString kSuperior;        // marking more than the group holds
    static const QString kQuantidadeZero;  // marking zero, a negative or no number

public slots:
    void FormShow();
    void DBGrid1CellClick();
    void Edit2Exit();
    void SpeedButton1Click();
    void BitBtn2Click();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Mostra();
    int Atual() const;
    bool mostrada_ = false;
};
