#pragma once
#include "foundation/CardapioLista.h"

// The product groups shown on the web menu, with their pictures.
class TFormCardGrupo : public TCardapioLista {
    Q_OBJECT
public:
    explicit TFormCardGrupo(QWidget* parent = nullptr);

protected:
    QList<Linha> Le() override;
    void Alterna(qint64 id) override;
};
