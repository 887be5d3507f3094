# The fight tick benchmark: the fishing rules and the side view on the headless host.
target_link_libraries(fight_tick_bench PRIVATE b3_fishing b3_graphics b3_platform_script)
