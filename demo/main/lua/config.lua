-- The demo's configuration; the update can replace it with a downloaded copy.
return {
  title = "Outpost demo",
  version = 1,
}
