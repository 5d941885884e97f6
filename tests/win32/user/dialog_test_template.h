// For dialog and control tests: extended dialog templates (DLGTEMPLATEEX and
// its items) written byte by byte as the resource compiler lays them out, so
// a test states its dialog in a few lines.
#pragma once

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace orva::test
{

class DialogTemplate
{
public:
    static constexpr WORD kButton = 0x0080;
    static constexpr WORD kStatic = 0x0082;

    DialogTemplate(DWORD style, short x, short y, short cx, short cy, std::string title = "Test",
                   WORD pointSize = 8, DWORD exStyle = 0)
    {
        u16(1).u16(0xFFFF).u32(0).u32(exStyle).u32(style);
        m_countAt = m_bytes.size();
        u16(0).s16(x).s16(y).s16(cx).s16(cy);
        u16(0); // no menu
        u16(0); // the dialog class
        text(title);
        if ((style & DS_SETFONT) != 0)
            u16(pointSize).u16(FW_NORMAL).u8(0).u8(DEFAULT_CHARSET).text("MS Sans Serif");
    }

    // A control of a predefined class (kButton, kStatic) or of a named class.
    DialogTemplate& Item(WORD classOrdinal, const std::string& title, DWORD id, DWORD style,
                         short x, short y, short cx, short cy, DWORD exStyle = 0)
    {
        Head(id, style, x, y, cx, cy, exStyle);
        u16(0xFFFF).u16(classOrdinal);
        text(title).u16(0);
        return Counted();
    }
    DialogTemplate& Item(const std::string& className, const std::string& title, DWORD id,
                         DWORD style, short x, short y, short cx, short cy)
    {
        Head(id, style, x, y, cx, cy, 0);
        text(className).text(title).u16(0);
        return Counted();
    }
    // A picture static whose title is the ordinal of its image resource.
    DialogTemplate& Picture(WORD imageOrdinal, DWORD id, DWORD style, short x, short y, short cx,
                            short cy)
    {
        Head(id, style, x, y, cx, cy, 0);
        u16(0xFFFF).u16(kStatic).u16(0xFFFF).u16(imageOrdinal).u16(0);
        return Counted();
    }

    const std::vector<BYTE>& Bytes() const { return m_bytes; }
    const DLGTEMPLATE* Pointer() const
    {
        return reinterpret_cast<const DLGTEMPLATE*>(m_bytes.data());
    }

private:
    void Head(DWORD id, DWORD style, short x, short y, short cx, short cy, DWORD exStyle)
    {
        while (m_bytes.size() % 4 != 0)
            m_bytes.push_back(0);
        u32(0).u32(exStyle).u32(style | WS_CHILD).s16(x).s16(y).s16(cx).s16(cy).u32(id);
    }
    DialogTemplate& Counted()
    {
        ++m_count;
        std::memcpy(m_bytes.data() + m_countAt, &m_count, sizeof m_count);
        return *this;
    }
    DialogTemplate& u8(BYTE v)
    {
        m_bytes.push_back(v);
        return *this;
    }
    DialogTemplate& u16(WORD v)
    {
        return u8(static_cast<BYTE>(v & 0xFF)).u8(static_cast<BYTE>(v >> 8));
    }
    DialogTemplate& s16(short v) { return u16(static_cast<WORD>(v)); }
    DialogTemplate& u32(DWORD v)
    {
        return u16(static_cast<WORD>(v & 0xFFFF)).u16(static_cast<WORD>(v >> 16));
    }
    DialogTemplate& text(const std::string& s)
    {
        for (char c : s)
            u16(static_cast<unsigned char>(c));
        return u16(0);
    }

    std::vector<BYTE> m_bytes;
    std::size_t m_countAt = 0;
    WORD m_count = 0;
};

} // namespace orva::test
