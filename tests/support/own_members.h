#pragma once
// Classes whose own members are held to a list (cOwnMembers<T>: its bases
// and members, as a description of the fingerprints lists them): the build
// reads T's members from the debug information and stops at one that the
// list leaves out (tools/layout_members.py, layout_check.cpp), where a
// check of sizes would take a member in padding for none.

#include "stage/objects/chara.h"
#include "tests/support/fingerprint.h"

template <class T>
struct cOwnMembers;

// A character's own members are its links alone: everything else is in
// cCharaState, which a copy takes whole (stage/objects/chara.cpp).
template <>
struct cOwnMembers<cChara> {
    using V = cChara;
    static constexpr auto Parts =
        cParts(cBase<cStageObject>(), cBase<cCharaState>(), &V::m_lpTarget, &V::m_Followers, &V::m_ShotsAimingAtMe);
};
