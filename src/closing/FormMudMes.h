#pragma once
#include "closing/ItensComanda.h"

#include <QDialog>
#include <functional>
#include <QList>
#include <QString>

class QLineEdit;
class QPushButton;
class QTableWidget;

// "Mudança de Mesa": moves chosen items, whole or in part, from one table or
// comanda to another, and can print a transfer note. Opened by ComandoMudMes.
class TFormMudMes : public QDialog {
    Q_OBJECT
public:
    explicit TFormMudMes(QWidget* parent = nullptr);

    QLineEdit* Edit1;        // "Mesa/comanda": the source
    QLineEdit* Edit2;        // "Mesa destino"
    QLineEdit* Edit3;        // "Motivo": printed on the note only
    QTableWidget* DBGrid1;   // the source's rows
    QPushButton* BitBtn1;    // "Confirmar"
    QPushButton* BitBtn2;    // "Retornar"

    QList<ItemOrigem> Origem;  // the source's rows as read, with the quantities chosen
    QString MesaOrigem;        // the table Origem was read from
    bool Movido = false;       // set once items moved

public slots:
    void Edit1Exit();
    bool Edit2Exit();
    void DBGrid1DblClick();
    void BitBtn1Click();
    void BitBtn2Click();

private:
    void Mostra();
    // Runs the target's check when it waited for the reason.
    std::function<void()> confereDestino_;
};
