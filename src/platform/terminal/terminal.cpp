// Terminaltreiber: entsteht.
