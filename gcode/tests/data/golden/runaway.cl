0 PPRINT Reverse post processing file: runaway.nc 
0 PPRINT Pelmora 

0 NSIDES/ 16 
PPRINT (ENDLESS LOOP AND RECURSION) 
2 UNITS /  MM
2 CUTTER/ 0, 0, 0, 0, 0, 0, 3
2 LOADTL/ 1 
