#pragma once
#include "foundation/Cadastro.h"

#include <QDialog>

class QLineEdit;

// Supplier search: suppliers by a part of their name; hands back the chosen code in CodigoEscolhido.
class TFormBuscaForne : public QDialog {
    Q_OBJECT
public:
    explicit TFormBuscaForne(QWidget* parent = nullptr);

    QLineEdit* Edit1;
    Cadastro::Grade* DBGrid1;

protected:
    void hideEvent(QHideEvent* e) override;

public slots:
    void FormCreate();
    void Edit1Change();
    void FormClose();
};
