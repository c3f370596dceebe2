// SPDX-FileCopyrightText: 2026 The Ringloft developers
// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtTest
import Ringloft

TestCase {
    id: testCase

    name: "SpringFollower"

    Component {
        id: followerComponent

        SpringFollower {}
    }

    // The target a follower is made with is where it stands: nothing moves
    // (and nothing is drawn again) at the start. A later target springs.
    function test_startsAtItsTargetAndSpringsToTheNext_data() {
        return [ { tag: "zero", target: 0 }, { tag: "one", target: 1 }, { tag: "half turn", target: 180 } ]
    }

    function test_startsAtItsTargetAndSpringsToTheNext(data) {
        const follower = createTemporaryObject(followerComponent, testCase, { target: data.target })
        verify(!follower.running)
        compare(follower.value, data.target)
        follower.target = data.target + 10
        verify(follower.running)
        tryCompare(follower, "running", false)
        compare(follower.value, data.target + 10)
    }
}
