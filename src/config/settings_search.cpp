/*
 * Passes ThreadReadyMe on to the four texts of a ConfigSetting.
 */
#include "config/settings_search.h"

void ConfigSetting::ThreadReadyMe() {
    for (KIVustring* text : {&m_text1, &m_text2, &m_text3, &m_text4}) text->ThreadReadyMe();
}
