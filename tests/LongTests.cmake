# Read by ctest after the test programs' lists of tests: the sweeps over every campaign level take from
# half a minute to minutes each, so they start first (a fresh build has no timings of its own to order
# by) and run beside the short tests instead of after them, which on two cores would leave a core idle
# for minutes. Read only by the builds that have the tools' tests.
set(BM_LONG_TEST_COST 1000)
foreach(name
    PositionSnapshotTest.EveryPositionOfEveryCampaignSearchIsTheReplayedOne
    HintSolverTest.EveryHintAlongEveryShortestWayLeavesItOneTapShorter
    PositionGraphTest.EveryCampaignGraphHoldsTheSolversPositionsAndAShortestWay
    LevelProofTest.StatsAsJsonListEveryCampaignLevelWithItsShortestAndRecordedLengths
    SolverPaceTest.EveryPositionOfTheSearchIsTheSameAtTheGamesOwnPace
    SolverPaceTest.TheSearchOnSnapshotsFindsThePositionsReplayingFinds)
  set_tests_properties("${name}" PROPERTIES COST ${BM_LONG_TEST_COST})
  math(EXPR BM_LONG_TEST_COST "${BM_LONG_TEST_COST} - 1")
endforeach()
