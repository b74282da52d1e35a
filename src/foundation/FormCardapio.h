#pragma once
#include "foundation/CardapioLista.h"

class QComboBox;

// The products of one group shown on the web menu, with their pictures.
class TFormCardapio : public TCardapioLista {
    Q_OBJECT
public:
    explicit TFormCardapio(QWidget* parent = nullptr);

    QComboBox* ComboBox1;  // "Selecione um Grupo": the group's CODIGO as item data

protected:
    QList<Linha> Le() override;
    void Alterna(qint64 id) override;
};
