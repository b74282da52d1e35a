/*
 * Declares the supplier register dialog: its editable fields, the toolbar buttons and the confirm
 * button are public members, and each has a matching click or exit slot. The supplier being
 * displayed is held in Fornec. Show and hide events are intercepted, and the private mostrado_
 * flag starts false.
 */
#pragma once
#include "foundation/Cadastro.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QToolButton;

// The supplier register: FORNECEDOR, one supplier at a time.
class TFormForne : public QDialog {
    Q_OBJECT
public:
    explicit TFormForne(QWidget* parent = nullptr);

    // Static, so callers can reach the register's table description without building the dialog.
    static const Cadastro::Tabela& Tabela();

    QLineEdit* Edit1;  // code
    QLineEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit6, *DBEdit7, *DBEdit8, *DBEdit9, *DBEdit10,
        *DBEdit11, *DBEdit12;
    QToolButton* SpeedButton1;  // "&Novo"
    QToolButton* SpeedButton2;  // "&Alterar"
    QToolButton* SpeedButton3;  // "&Excluir"
    QToolButton* SpeedButton4;  // "&Localizar"
    QToolButton* SpeedButton7;  // "&Retornar"
    QPushButton* BitBtn2;       // "&Confirme"

    // The supplier on show.
    Cadastro::Ficha Fornec;

public slots:
    void FormCreate();
    void FormShow();
    void FormClose();
    void Edit1Exit();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton7Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    bool mostrado_ = false;
};
