-- The demo's optional module: its files arrive only once a script adds it.
return { name = "pvp", arena = "sand" }
