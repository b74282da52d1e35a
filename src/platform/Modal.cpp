#include "platform/Modal.h"

namespace Modal {

namespace {
Override* g_override = nullptr;
}

Override::Override(Handler h) : handler(std::move(h)), previous_(g_override) { g_override = this; }
Override::~Override() { g_override = previous_; }

int Run(QDialog& dialog)
{
    if (g_override) {
        Override* o = g_override;
        ++o->calls;
        // The window's own show-time code runs as it would on screen.
        dialog.setAttribute(Qt::WA_DontShowOnScreen, true);
        dialog.show();
        const int r = o->handler ? o->handler(dialog) : int(QDialog::Rejected);
        dialog.hide();
        return r;
    }
    return dialog.exec();
}

}  // namespace Modal
