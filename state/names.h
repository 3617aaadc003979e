#pragma once
// Every asset and screen name the game uses, declared once. Start-up checks each against the asset
// manifest and the screen list, so a typo fails at once instead of playing silence.
#include "engine/assets.h"
#include "engine/display.h"

namespace tanyora {

#define TANYORA_SOUND(n) inline const AssetName n{AssetKind::Sound, #n};
#define TANYORA_FONT(n) inline const AssetName n{AssetKind::Font, #n};
#define TANYORA_SPRITE(n) inline const AssetName n{AssetKind::Sprite, #n};
#define TANYORA_SCREEN(n) inline const AssetName n{AssetKind::Screen, #n};

namespace snd {
TANYORA_SOUND(snklik)
TANYORA_SOUND(snDel) TANYORA_SOUND(snclear) TANYORA_SOUND(empat) TANYORA_SOUND(tanyoramembuktikan)
    TANYORA_SOUND(snTrue) TANYORA_SOUND(snFalse) TANYORA_SOUND(nyerah) TANYORA_SOUND(benar)
        TANYORA_SOUND(habis) TANYORA_SOUND(snM) TANYORA_SOUND(sound0) TANYORA_SOUND(snHore)
            TANYORA_SOUND(snYe) TANYORA_SOUND(snBack) TANYORA_SOUND(snawal) TANYORA_SOUND(slamatdatang)
}  // namespace snd

namespace fnt {
TANYORA_FONT(fnKb) TANYORA_FONT(soall) TANYORA_FONT(fntombol) TANYORA_FONT(fnKet) TANYORA_FONT(font11)
}  // namespace fnt

namespace spr {
TANYORA_SPRITE(sKey)
TANYORA_SPRITE(sKeyDel) TANYORA_SPRITE(sKeySpasi) TANYORA_SPRITE(sKeyHapus) TANYORA_SPRITE(sPoint)
    TANYORA_SPRITE(scek) TANYORA_SPRITE(scek2) TANYORA_SPRITE(sjawaban) TANYORA_SPRITE(sorg1)
        TANYORA_SPRITE(sFalse) TANYORA_SPRITE(sTrue) TANYORA_SPRITE(s6a) TANYORA_SPRITE(sook)
            TANYORA_SPRITE(syes) TANYORA_SPRITE(stdk) TANYORA_SPRITE(sbgPlay) TANYORA_SPRITE(srumpoka)
                TANYORA_SPRITE(splay) TANYORA_SPRITE(sm1) TANYORA_SPRITE(sMPlay) TANYORA_SPRITE(sshare)
                    TANYORA_SPRITE(stru) TANYORA_SPRITE(sfa) TANYORA_SPRITE(sbgTitle) TANYORA_SPRITE(slv)
                        TANYORA_SPRITE(slev) TANYORA_SPRITE(snekk) TANYORA_SPRITE(sobject63)
                            TANYORA_SPRITE(sNext2) TANYORA_SPRITE(sbgMap) TANYORA_SPRITE(stitTTS)
                                TANYORA_SPRITE(sNX) TANYORA_SPRITE(sbgMsg) TANYORA_SPRITE(sbgPesan)
                                    TANYORA_SPRITE(smap1) TANYORA_SPRITE(smap2) TANYORA_SPRITE(smap3)
                                        TANYORA_SPRITE(smp1) TANYORA_SPRITE(smp2) TANYORA_SPRITE(ssaw)
                                            TANYORA_SPRITE(srong)
}  // namespace spr

namespace scr {
// rmawal is the title screen; rmY1 is the message screen, right after rm1.
TANYORA_SCREEN(rmawal) TANYORA_SCREEN(rmlevel) TANYORA_SCREEN(rm1) TANYORA_SCREEN(rmY1) TANYORA_SCREEN(rmMenu)
}  // namespace scr

#undef TANYORA_SOUND
#undef TANYORA_FONT
#undef TANYORA_SPRITE
#undef TANYORA_SCREEN

// Game colours named where the game names them.
inline constexpr Colour kDarkPurple{64, 0, 128};
inline constexpr Colour kDarkBlue{0, 0, 64};
inline constexpr Colour kDarkGrey{64, 64, 64};

// Logical screen.
inline constexpr double kScreenW = 360;
inline constexpr double kScreenH = 640;

}  // namespace tanyora
